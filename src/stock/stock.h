// The stock subsystem's logic library (no widgets): the card, barcode,
// picker, quick card and recipe rules, and registerStock(), which adds the
// stock statements to the data module TDATA_TABLOLAR: SQLSTOKLIST (the
// picker's list, three lines replaced by index), sql_bars (a card's
// barcodes, :ID), getStok2Recete (a recipe's lines for the documents, :ID)
// and the statement of stok2recete (the recipe editor's lines); and tells
// TDATAMOD_TMP's TBAKIYE_ its whole-sum columns.
#pragma once

void registerStock();
