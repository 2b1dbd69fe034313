// libxlsxwriter, reached through its own copy of the dynamic linker's
// namespace. The library writes its zip through minizip's zipOpen(), and
// QuaZip exports functions of the same names that take a Qt device instead
// of a file name; in one namespace the first library loaded wins and the
// other crashes. Loaded apart, each keeps its own. Every use of
// libxlsxwriter in the program goes through this table.
#pragma once

#include <QString>
#include <xlsxwriter.h>

struct XlsxApi {
    lxw_workbook *(*workbook_new_opt)(const char *, lxw_workbook_options *);
    lxw_worksheet *(*workbook_add_worksheet)(lxw_workbook *, const char *);
    lxw_format *(*workbook_add_format)(lxw_workbook *);
    lxw_error (*workbook_close)(lxw_workbook *);
    void (*format_set_num_format)(lxw_format *, const char *);
    void (*format_set_bold)(lxw_format *);
    lxw_error (*worksheet_write_string)(lxw_worksheet *, lxw_row_t, lxw_col_t, const char *,
                                        lxw_format *);
    lxw_error (*worksheet_write_number)(lxw_worksheet *, lxw_row_t, lxw_col_t, double,
                                        lxw_format *);
    lxw_error (*worksheet_write_datetime)(lxw_worksheet *, lxw_row_t, lxw_col_t, lxw_datetime *,
                                          lxw_format *);
    lxw_error (*worksheet_write_boolean)(lxw_worksheet *, lxw_row_t, lxw_col_t, int, lxw_format *);
    lxw_error (*worksheet_write_formula_str)(lxw_worksheet *, lxw_row_t, lxw_col_t, const char *,
                                             lxw_format *, const char *);
    lxw_error (*worksheet_set_column)(lxw_worksheet *, lxw_col_t, lxw_col_t, double, lxw_format *);
    char *(*lxw_strerror)(lxw_error);
};

// The loaded table, or nullptr with the reason in *error.
const XlsxApi *xlsxApi(QString *error = nullptr);
