// The holder of the promissory-note layout: never shown, it previews the
// notes of a record for the due-dated movement window and its other callers.
#pragma once

#include "core/contracts/cari.h"

#include <QWidget>

class Tsenet_dokumu : public QWidget, public contracts::Tsenet_dokumu {
    Q_OBJECT
public:
    explicit Tsenet_dokumu(QWidget *parent = nullptr);
    bool previewNotes(qint64 id) override;
};
