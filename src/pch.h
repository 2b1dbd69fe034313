// Precompiled headers shared by every library and test of the program.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#endif
