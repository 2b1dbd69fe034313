#!/usr/bin/env bash
# Checks the rules of docs/rules.md that a search of the sources can decide.
# `scripts/check-rules.sh` runs every check; `scripts/check-rules.sh NAME`
# runs one. Each check prints the lines that break its rule and fails.
set -uo pipefail
cd "$(dirname "$0")/.."

# grep over the C++ sources, comment lines left out.
code() { grep -rnE --include=*.cpp --include=*.h "$@" | grep -vE '^[^:]+:[0-9]+:\s*//'; }

check_prompts() {
  # Prompts go through platform/prompt only, and no box leaves its default button to the dialog.
  code 'QMessageBox|QFileDialog|QInputDialog|prompt::NoButton' src | grep -v '^src/platform/prompt\.'
}
check_sql_in_windows() {
  # No statement is built or run in a window file.
  code '"\s*(SELECT|INSERT|UPDATE|DELETE|WITH)\s' src/*/ui
}
check_order_by_in_windows() {
  # A window's order is the statement's /*Order By*/ placeholder, filled by logic.
  code -i 'order +by +[a-z_]' src/*/ui
}
check_one_writer() {
  # Rows of the shared books, the term records and the stock movements are written by src/books only:
  # no other file hands one of their tables to a writer or writes it by a statement, by its name or
  # by a name that holds it.
  local tables='Kasam|banka|cari_hareketleri|personel_alt|Turler|cari_hareketleri_araci|cari_taksitler|cari_taksit_odemeler|stokhareketi'
  tables_written "$tables" 'insertRow|updateRow|deleteRow|markRow|deleteFreeRow' \
    'INSERT\s+(?:OR\s+\w+\s+)?INTO|REPLACE\s+INTO|UPDATE(?:\s+OR\s+\w+)?|DELETE\s+FROM' | grep -v '^src/books/'
  # A dataset over one of them posts through the row writer its subsystem sets, never by itself.
  book_datasets "$tables"
}
book_datasets() {
  # The datasets over a table of $1 (a data module's addTable or addRowIdTable, a setUpdateTable)
  # whose row writer is set nowhere; a dataset is known by its name, or by the variable that holds it.
  find src -name '*.cpp' -not -path 'src/books/*' -not -path 'src/platform/*' -print0 | sort -z |
    TABLES="$1" xargs -0r perl -0777 -ne '
      BEGIN { our (%over, %written); }
      my $src = $_;
      $src =~ s{^([ \t]*//[^\n]*)}{" " x length($1)}mge;
      my $q = qr/(?:(?:QStringLiteral|QLatin1String)\(\s*)?"/;
      my $ds = qr/\bds\(\s*$q(\w+)"\s*\)?\s*\)/;
      my %var;
      $var{$1} = $2 while $src =~ /\b(\w+)\s*=\s*[^;]*?$ds/g;
      my $name = sub { $_[0] // $var{$_[1]} // "$ARGV:$_[1]" };
      $written{$name->($1, $2)} = 1 while $src =~ /(?:$ds|\b(\w+))\s*(?:->|\.)\s*setRowWriter\b/g;
      while ($src =~ /\badd(?:RowId)?Table\(\s*$q(\w+)"\s*\)?\s*,\s*$q(?i:(?:$ENV{TABLES}))"
                     |(?:$ds|\b(\w+))\s*(?:->|\.)\s*setUpdateTable(?:ByRowId)?\(\s*$q(?i:(?:$ENV{TABLES}))"/xg) {
        my $line = 1 + (substr($src, 0, $-[0]) =~ tr/\n//);
        $over{$1 // $name->($2, $3)} = "$ARGV:$line:" . (split /\n/, $_)[$line - 1];
      }
      END { print "$over{$_}\n" for grep { !$written{$_} } sort keys %over; }' ||
    echo "book_datasets: the search itself failed"
}
check_exact_amount() {
  # An amount is summed or compared exactly through the dialect's exactAmount alone:
  # no CAST(ROUND( of its own, and no SUM( or TOTAL( naming an amount column (quantities,
  # the kept day sums and counts are no amounts).
  code 'CAST\(ROUND\(' src | grep -v '^src/platform/db/dialect\.'
  local amounts='TUTAR|CEK_TUTARI|TAKSIT_TUTAR|GENEL_TOPLAM|ARA_TOPLAM|TOPLAM|PESINODENEN|ALINAN_ODEME|ODENEN'
  amounts+='|ODENECEK_UCRET|KDV|KDV_TUT|ISK_TUT|ISKONTO|GELIR_TL|GELUR_DM|GELIR_USD|GIDER_TL|GIDER_DM|GIDER_USD'
  amounts+='|GIRIS|CIKIS|BORC|ALACAK|FIYAT|BIRIM_FIYAT|NET_FIYAT'
  code '\b(SUM|TOTAL) *\(' src | AMOUNTS="$amounts" perl -ne '
    my ($where, $text) = /^([^:]+:[0-9]+:)(.*)$/ or next;
    while ($text =~ /\b(?:SUM|TOTAL) *(\((?:[^()]++|(?1))*\))/g) {
      if ($1 =~ /\b(?:$ENV{AMOUNTS})\b/) { print "$where$text\n"; last; }
    }'
  # Nor one over an exact amount handed in through .arg: a SUM( or TOTAL( within a dozen lines of an
  # exactAmount( (the amount is often named a few statements before).
  find -L src -name '*.cpp' -o -name '*.h' | sort | xargs perl -ne '
    push @lines, $_;
    if (eof) {
      for my $i (0 .. $#lines) {
        next unless $lines[$i] =~ /\b(?:SUM|TOTAL) *\(/ && $lines[$i] !~ /^\s*\/\//;
        my ($from, $to) = ($i > 12 ? $i - 12 : 0, $i + 12 < $#lines ? $i + 12 : $#lines);
        if (grep { /exactAmount *\(/ } @lines[$from .. $to]) { print "$ARGV:", $i + 1, ":$lines[$i]"; }
      }
      @lines = ();
    }'
  # No sum is scaled inside SQL: a "/ 10000" in a statement's text, outside the database layer and the
  # delivery reader's quantities, divides the exact sum into a double (and the no-figure value into a
  # figure); the dataset or the reader scales it in C++.
  code '"[^"]*/ *10000' src | grep -vE '^src/(platform/db/|offers/deliveries\.cpp)'
  # Nor does arithmetic meet an exact sum in a statement: an operator right after or before one (its
  # text EXACT_SUM(…), or db::exactSum / wholeSum / wholeSumFrom joined to a string that starts or ends
  # with an operator, or filled into a "%n" beside one); an operator inside the sum is the rows' own.
  # A function or lambda of the same file that returns a sum (or what such a helper returns) stands
  # for it, as a variable given one does.
  # A "%n" filled with a sum is also no argument of a function but COALESCE / IFNULL / NULLIF (ROUND, CAST, ABS
  # turn it into a figure), no side of an ordering comparison (no figure is the smallest number), and
  # a subquery that gives it, "(SELECT %n FROM …)", meets no operator either.
  find -L src -name '*.cpp' -not -path 'src/platform/db/*' -print0 | sort -z | xargs -0r perl -0777 -ne '
    my $src = $_;
    $src =~ s{^([ \t]*//[^\n]*)}{" " x length($1)}mge;
    my $args = qr/(\((?:[^()]++|(?-1))*\))/;
    my $body = qr/(\{(?:[^{}]++|(?-1))*\})/;
    # Names are found outside the strings: a statement text of "A = B" names nothing.
    (my $code = $src) =~ s{"((?:[^"\\\n]|\\.)*)"}{q{"} . (" " x length($1)) . q{"}}ge;
    my (%helpers, %vars);
    for (;;) {
      my $names = join "|", "exactSum", "wholeSum", "wholeSumFrom", sort keys %helpers;
      my $held = %vars ? join("|", sort keys %vars) : "(?!)";
      # A helper returns a sum when its return holds a call of one, or is a variable given one; a
      # variable is given one by its call (or, as its whole value, that of a helper or such a variable).
      my $gives = qr/\breturn\b[^;]*?\b(?:db::)?(?:$names)\s*\(|\breturn\s+(?:$held)\s*;/;
      my $given = qr/(?:\b(?:db::)?(?:exactSum|wholeSum|wholeSumFrom)\s*\(|(?:\b(?:$names)\s*$args|\b(?:$held)\b)\s*[;)}])/;
      my $before = keys(%helpers) + keys(%vars);
      # Whatever stands between the arguments of a function or lambda and its body: const, noexcept,
      # override, mutable, a trailing return type.
      while ($code =~ /\b(\w+)\s*$args[^;{}()=]*$body/g) {
        my ($name, $text) = ($1, $3);
        $helpers{$name} = 1 if $name !~ /^(?:if|for|while|switch|catch)$/ && $text =~ $gives;
      }
      while ($code =~ /\b(\w+)\s*=\s*\[[^\]]*\]\s*$args?[^;{}()=]*$body/g) {
        my ($name, $text) = ($1, $3);
        $helpers{$name} = 1 if $text =~ $gives;
      }
      # A variable given a sum stands for it.
      $vars{$1} = 1 while $code =~ /\b(\w+)\s*=(?!=)\s*$given/g;
      $vars{$1} = 1 while $code =~ /\b(?!return\b|else\b|case\b)[\w:>]+[\s&*]+(?!if\b|for\b|while\b|switch\b)(\w+)\s*[({]\s*$given/g;
      last if keys(%helpers) + keys(%vars) == $before;
    }
    my $helper = %helpers ? join("|", sort keys %helpers) : "(?!)";
    my $call = qr/(?:\b(?:db::)?(?:exactSum|wholeSum|wholeSumFrom|$helper)\s*|\bEXACT_SUM\s*)(\((?:[^()]++|(?-1))*\))/;
    my $str = qr/(?:(?:QStringLiteral|QLatin1String)\s*\(\s*)?"/;
    my $op = qr{[-+*/%](?![-=])};
    my $var = %vars ? qr/\b(?:@{[join "|", sort keys %vars]})\b(?!\s*[(=])/ : qr/(?!)/;
    my $sum = qr/(?:$call|$var)/;
    my @hits;
    while ($src =~ /$sum\s*(?:"\s*$op|\)?\s*\+\s*$str\s*$op)/g) { push @hits, $-[0]; }
    while ($src =~ /$op\s*"\s*\)?\s*\+\s*(?=$sum)/g) { push @hits, $-[0]; }
    while ($src =~ /$op\s*(?=EXACT_SUM\s*\()|\bEXACT_SUM\s*(\((?:[^()]++|(?-1))*\))\s*$op/g) { push @hits, $-[0]; }
    # Sums collected into a list meet an operator when the list is joined with one.
    my %lists;
    $lists{$1} = 1 while $code =~ /\b(\w+)\s*(?:<<|\+=|\.\s*(?:append|push_back|emplace_back)\s*\()\s*$sum/g;
    $lists{$1} = 1 while $code =~ /\b(?:QStringList|QList<QString>|std::vector<QString>)\s+(\w+)\s*=?\s*\{[^;]*?$sum/g;
    if (%lists) {
      my $list = join "|", sort keys %lists;
      while ($src =~ /\b(?:$list)\s*\.\s*join\s*\(\s*(?:$str\s*$op|(?:(?:QLatin1Char|QChar)\s*\(\s*)?\x27$op)/g) { push @hits, $-[0]; }
    }
    # A template whose %n beside an operator is filled with a sum by the .arg that follows it.
    while ($src =~ /((?:"(?:[^"\\\n]|\\.)*"\s*)+)\)?\s*\.arg\s*(\((?:[^()]++|(?-1))*\))/g) {
      my ($template, $args, $at) = ($1, substr($2, 1, -1), $-[0]);
      $template =~ s/"\s*"//g;
      my @parts; my $depth = 0; my $cur = "";
      for my $ch (split //, $args) {
        $depth++ if $ch eq "(";
        $depth-- if $ch eq ")";
        if ($ch eq "," && $depth == 0) { push @parts, $cur; $cur = ""; } else { $cur .= $ch; }
      }
      push @parts, $cur;
      my $marked = 0;
      for my $n (reverse 1 .. @parts) {
        next unless $parts[$n - 1] =~ /^\s*$sum\s*$/;
        $marked += $template =~ s/%$n(?!\d)/\x01/g;
      }
      next unless $marked;
      # A sum with a stand-in for none is still a sum.
      1 while $template =~ s/\b(?:COALESCE|IFNULL)\s*\(\s*\x01\s*,[^(),]*\)/\x01/gi;
      my $after = qr{(?:$op|<(?!>)|>)};
      my $before = qr{(?:$op|(?<!<)>|<)=?};
      my $paren = qr/(\((?:[^()]++|(?-1))*\))/;
      push @hits, $at
        if $template =~ /\x01\s*$after|$before\s*\x01/
        || $template =~ /\b(?!COALESCE\b|IFNULL\b|NULLIF\b)[A-Za-z_]\w*\s*\(\s*\x01/i
        || $template =~ /$before\s*(?:(?:COALESCE|IFNULL)\s*\(\s*)?\(\s*SELECT\s+\x01/i
        || $template =~ /\(\s*SELECT\s+\x01(?:[^()]++|$paren)*\)(?:\s*,[^()]*\))?\s*$after/i;
    }
    for my $at (sort { $a <=> $b } @hits) {
      my $line = 1 + (substr($src, 0, $at) =~ tr/\n//);
      print "$ARGV:$line:", (split /\n/, $_)[$line - 1], "\n";
    }' || echo "exact_amount: the search itself failed"
}
check_like_escape() {
  # A LIKE pattern is escaped by db::likePattern alone.
  code "ESCAPE +'" src | grep -v '^src/platform/db/'
}
check_list_export() {
  # A list's export goes through its dataset, which chooses the statement or
  # the calculated rows; no window reads the statement for it.
  code 'datasetQuery\(' src | grep -v '^src/platform/export/'
}
check_rights_by_hand() {
  # A window's rights are its declareRights table; only a rule that joins a
  # right with the window's state enables a control by hand.
  code -E 'set(Enabled|Visible|Hidden)\([^;]*(Rights_|ItemAllowed)' src/*/ui | grep -v '&&'
}
check_turkish_case() {
  # SQL upper()/lower() fold ASCII only; Turkish case goes through the engine's functions.
  code -i '"[^"]*\b(upper|lower)\(' src
}
check_one_line_table() {
  # A document's lines are the one line table (invoices/work_lines.*): no other file names a line work
  # table or reads or writes a line's state.
  code -E 'VTbl_|fatura_alt_bilgi|\b(DRM|RSTS) *(=|<>|IN\b)' src/invoices src/offers |
    grep -vE '^src/invoices/(work_lines|invoice_lines)\.'
  # Each editor owns its line table: only the data module and the two editors name the invoice's and
  # the dispatch note's, and logic neither loads rows into a line table nor marks a save's lines
  # stored; it hands the rows over.
  code -E '\b(invoiceLines|dispatchLines) *\(' src | grep -vE ':[0-9]+:WorkLines &(invoiceLines|dispatchLines)\(\)' |
    grep -vE '^src/invoices/(invoices\.cpp|ui/frm_cari_(fatura|irsaliye)_detay\.cpp):'
  code -E '(\.|->) *(markStored|insertRows|replaceRows) *\(' src | grep -vE '^src/[a-z_]+/ui/'
  # Nor does logic empty or edit one: it works rows out for the editor (reapplyVatRate, a delete),
  # and only the line table's own code runs a statement or a writer on its table.
  code -E '(\.|->) *(recreate|deleteCurrent|deleteAll|markAllNew|changeValues) *\(|[lL]ines(\(\))? *(\.|->) *clear *\(' src/invoices src/offers |
    grep -vE '^src/[a-z_]+/ui/|^src/invoices/work_lines\.'
  code -E '(insertRow|updateRow|deleteRow|execute) *\([^;]*(\.|->) *table\(\)|(INSERT +INTO|UPDATE|DELETE +FROM)[^;]*(\.|->) *table\(\)' src |
    grep -vE '^src/invoices/work_lines\.'
  # Nor through its dataset: no row of a line table is added or removed by its dataset's own append,
  # insert or remove (the user's new line is its grid's, EntryGrid::appendRow), and no line's state is
  # set by hand. A line table's dataset is a lines…dataset(), lines() or the data module's TF_BELLEK
  # or TF_BELLEK2, or a name holding one.
  find src/invoices src/offers -name '*.cpp' -not -path 'src/invoices/work_lines.*' -print0 | sort -z | xargs -0r perl -ne '
      our %held; %held = () if $. == 1 || /^\}/;
      next if m{^\s*//};
      my $table = qr/\b\w*[lL]ines(?:\(\))?\s*(?:\.|->)\s*dataset\(\)|\b(?:this->)?lines\(\)|\bds\(\s*(?:QStringLiteral\()?"TF_BELLEK2?"\)+/;
      $held{$1} = 1 if /(\w+)\s*=\s*[^;=]*?$table/;
      my $ds = join "|", $table, map { "\\b\Q$_\E\\b" } sort keys %held;
      print "$ARGV:$.:$_" if /(?:$ds)\s*(?:\.|->)\s*(?:append|insert|remove)\s*\(\s*\)/
                         || (%held || /$table/) && /(?:$ds)\s*(?:\.|->)\s*setValue\(\s*(?:QStringLiteral\()?"(?:DRM|RSTS)"/;
      close ARGV if eof;'
}
check_header_field_table() {
  # A document editor's header boxes go through its field table: no box is set from or read into a
  # header record by hand (the offer's account code is the chosen account's, as the invoice's is).
  code -E '(->set(Text|Date|Amount|Value)\((QString::number\()?h\.|\bh\.[A-Za-z_0-9]+ = ([A-Za-z_0-9]+->(text|date|amount)\(|[A-Za-z_0-9:]*to(Int|Double|LongLong)\())' \
    src/invoices/ui src/offers/ui | grep -v "CariNo->"
}
check_shown_item() {
  # The item an editable list shows is shownItem's: no window compares an item's text with the box's
  # (==, !=, compare) or looks the box's text up in its items, whether it names currentText() or
  # lineEdit()->text() there or a name that holds either (a name set from one, by = or by braces,
  # counts until the end of its function).
  find src -path '*/ui/*' \( -name '*.cpp' -o -name '*.h' \) -not -path 'src/core/ui/shown_item.*' -print0 |
    sort -z | xargs -0r perl -ne '
      our %held; %held = () if $. == 1 || /^\}/;
      next if m{^\s*//};
      my $text = q{\bcurrentText\(\)|\blineEdit\(\)\s*->\s*text\(\)};
      my $shown = join "|", $text, map { "(?<![\\w.>])\Q$_\E\\b" } sort keys %held;
      print "$ARGV:$.:$_" if /findText\([^;]*(?:$shown)/ || /itemText\(/ && /(?:==|!=|\bcompare\()/ && /(?:$shown)/;
      $held{$1} = 1 if /([A-Za-z_]\w*(?:(?:\.|->)\w+)*)\s*(?:=(?!=)|\{)[^;]*(?:$text)/;
      close ARGV if eof;'
}

check_write_by_key() {
  # A write of one record by its table's key goes through db::updateRow or
  # db::deleteRow, which must be told what to expect (db::Expect), and a
  # mark set or a delete made only while its row is still free through
  # db::markRow or db::deleteFreeRow: no statement of its own "UPDATE t ...
  # WHERE key = ?", "UPDATE t ... WHERE key = ? AND ...", "DELETE FROM t
  # WHERE key = ?" or "DELETE FROM t WHERE key = ? AND ...".
  local keys
  keys="$(sed -nE 's/^CREATE TABLE ([A-Za-z_0-9]+) \(.*PRIMARY KEY \(([A-Za-z_0-9]+)\)\);.*/\1 \2/p' \
    src/core/resources/schema/company.sql)"
  while read -r table key; do
    code -i "\"(UPDATE +$table +SET|DELETE +FROM +$table)\b[^\"]* WHERE +$key *= *\?\" *\)|\"(UPDATE +$table +SET\b[^\"]*|DELETE +FROM +$table) WHERE +$key *= *\? +AND\b" src |
      grep -v '^src/platform/'
  done <<<"$keys"
}
check_locked_records() {
  # An offer's or an order's header is written only while it is open: through db::markRow or
  # db::deleteFreeRow, never db::updateRow, db::deleteRow or a statement of its own, whether the
  # table is named, held in a name or taken from its kind's tables (t.header).
  tables_written 'MTeklif|MSparis' 'updateRow|deleteRow' \
    'INSERT\s+OR\s+REPLACE\s+INTO|REPLACE\s+INTO|UPDATE(?:\s+OR\s+\w+)?|DELETE\s+FROM' \
    '\w+\.header\b|tablesOf\([^()]*\)\.header\b'
}
check_hand_made_query() {
  # Statements run through db::value, db::count, db::Select and db::execute; only the engine layer and
  # the files the rulebook names keep a QSqlQuery of their own.
  code 'QSqlQuery\b' src |
    grep -vE '^src/(pch\.h|platform/|cash/user_statements\.cpp|core/(sqlhelpers|readers|recid|balances|login|schema|company_create|company_maintenance|company_health|first_run|command_statements)\.cpp)'
}
check_one_print() {
  # Printing, the preview and the printer choice are the report engine's (report::print).
  code 'QPrinter\b|QPrintDialog|QPrintPreviewDialog|QPageSetupDialog' src | grep -v '^src/platform/report/'
}
check_row_gone() {
  # A record gone is told by its unit alone: no sayer or outcome of a writer's own, no default text said
  # by hand, and rowGone() never followed by a message of its own.
  code -E 'void +say[A-Za-z]*Gone\(|\bGone\b *[,}]|sayRecordGone\(\)' src | grep -v '^src/platform/db/'
  find src -name '*.cpp' -not -path 'src/platform/db/*' -print0 | sort -z | xargs -0 perl -ne '
    if (!m{^\s*//} && /[^!]\b\w+\.rowGone\(\)/) { $watch = 3; $at = "$ARGV:$.:$_"; }
    if ($watch > 0) { print $at if /prompt::|say\w*Gone|\bGone\b/; $watch--; }
    close ARGV if eof;'
}
check_money_products() {
  # A product or quotient of amounts is exact:: (128 bits, refused past the range), never a raw
  # product rounded or wrapped by hand, nor a quotient of two amounts taken as doubles.
  code '(roundHalfEven|fromRaw)\(.*raw\(\)\)? *\*' src | grep -v '^src/core/money\.'
  local dbl='((static_cast<(long )?double>|(long )?double|float) *\( *[][A-Za-z_0-9.>-]+\.raw\(\) *\)|\((long )?double\) *[][A-Za-z_0-9.>-]+\.raw\(\)|[][A-Za-z_0-9.>-]+\.toDouble\(\))'
  code "$dbl */ *$dbl" src | grep -v '^src/core/money\.'
}

check_rows_by_name() {
  # Logic reads a row's columns by name, never by a position past the first:
  # a column added to a statement would shift such a read silently.
  rows_by_position
}
check_second_reader() {
  # A read beside the window thread goes through db::BackgroundRead, the one
  # second reader; no window or logic starts a thread or a reader of its own.
  code 'QThread::create|new QThread|QThreadPool|QtConcurrent|std::(async|thread|jthread)\b|openReader\(|setThreadConnection\(' src |
    grep -vE '^src/platform/db/(background_read|dataset|session)\.|^src/core/backup\.cpp:.*std::async'
  # A footer's count is the list's own (whenCounted), never a second count.
  code '\btotals\(\s*(\{\s*\}|QStringList\(\s*\))\s*,' src
}
# Lines of src where one of the tables ($1, in any case) is handed to one
# of the writers ($2) or follows a statement's verb ($3, in capitals as every
# statement is written; a log line's "Delete from" is text): by its name, or
# by a name the file binds to it (a constant, a variable, a function
# returning it) or to a further expression that holds it ($4). Comment lines
# are left out.
tables_written() {
  # Only a file that names one of the tables, or holds one, can write it.
  grep -rliZE --include=*.cpp --include=*.h "\\b($1)\\b${4:+|$4}" src | sort -z |
    TABLES="$1" WRITERS="$2" VERBS="$3" HELD="${4:-}" xargs -0r perl -0777 -ne '
      my $src = $_;
      $src =~ s{^([ \t]*//[^\n]*)}{" " x length($1)}mge;
      my $lit = qr/(?:(?:QStringLiteral|QLatin1String|QString)\(\s*)?"(?i:$ENV{TABLES})"/;
      my @held = $ENV{HELD} ? ($ENV{HELD}) : ();
      for my $pass (1, 2) {
        my $from = join "|", $lit, @held;
        while ($src =~ /\b(\w+)\s*(?<![=!<>])=(?!=)[^;={}]*?(?:$from)
                        |\bQString\s+(\w+)\s*[({]\s*(?:$from)
                        |\b(\w+)\s*\([^()]*\)\s*(?:const\s*)?\{\s*return\b[^;]*?(?:$from)/xg) {
          push @held, "\\b" . ($1 // $2 // $3) . "\\b";
        }
      }
      my $names = join "|", $lit, @held;
      my %lines;
      while ($src =~ /\b(?:$ENV{WRITERS})\(\s*(?:$names)
                     |\b(?:$ENV{VERBS})[ "+]+(?i:$ENV{TABLES})\b
                     |\b(?:$ENV{VERBS})\s*"\)?\s*\+\s*(?:$names)
                     |\b(?:$ENV{VERBS})\s+%\d[^;]*?\.arg\([^;]*?(?:$names)/xg) {
        $lines{1 + (substr($src, 0, $-[0]) =~ tr/\n//)} = 1;
      }
      my @text = split /\n/, $_;
      print "$ARGV:$_:$text[$_ - 1]\n" for sort { $a <=> $b } keys %lines;' ||
    echo "tables_written: the search itself failed"
}

check_window_drag() {
  # Windows move by WindowDrag only.
  code 'startSystemMove|windowHandle\(\)->setPosition|move\(.*globalPosition' src | grep -v '^src/core/ui/window_drag\.'
}
check_enter_acts() {
  # A box whose Enter does something (returnPressed) keeps its Enter and says why, each box by its
  # own keepEnterIn (or its whole window by KeepsEnter), so the window's Enter does not also move
  # the keyboard on. A window is known by the class whose code holds the line: another dialog of
  # the same file excuses nothing.
  for f in $(code -l 'returnPressed' src); do
    perl -ne '
      next if m{^\s*//};
      $class = $1 if /^(?:[A-Za-z_][^(;]*?\b)?(\w+)::~?\w+\s*\(/ || /^(?:class|struct)\s+(\w+)\b(?!\s*;)/;
      $class = "" if /^[A-Za-z_][^:(;]*\b\w+\s*\(/ && !/::/;
      $keeps{$class} = 1 if /KeepsEnter\{/;
      $kept{"$class $1"} = 1 while /keepEnterIn\(\s*([^,()]+?)\s*,/g;
      push @acts, [$., $_, $class, /connect\(\s*([^,()]+?)\s*,/ ? $1 : undef] if /returnPressed/;
      if (eof) {
        for my $a (@acts) {
          my ($n, $line, $in, $box) = @$a;
          print "$ARGV:$n:$line" unless $keeps{$in} || (defined $box && $kept{"$in $box"});
        }
        ($class, %keeps, %kept, @acts) = ();
      }' "$f"
  done
}
check_search_escape() {
  # A search box lets Esc through to its window when it is empty by WindowKeys::escapeStartsNewSearch
  # alone: no window tests a box's text on Esc itself, however it spells the test (isEmpty, isNull, a
  # comparison with "" either way round, a length of 0, trimmed or not, on the text, on a name that
  # holds it or on a bool given the test). Esc's code is the condition and body of the if that names
  # it (or a bool given it), its case up to the next, or, after a guard that lets every other key go
  # (!= Key_Escape), the rest of the block.
  find src/*/ui -name '*.cpp' -not -path 'src/core/ui/window_keys.cpp' -print0 | sort -z | xargs -0r perl -0777 -ne '
    our $src = $_;
    $src =~ s{^([ \t]*//[^\n]*)}{" " x length($1)}mge;
    my $paren = qr/(\((?:[^()]++|(?-1))*\))/;
    my $block = qr/(\{(?:[^{}]++|(?-1))*\})/;
    my $text = qr/\b(?:text|currentText|displayText|toPlainText)\(\)/;
    # A name given a value, by = or by braces.
    my $given = qr/\b(?|(\w+)\s*=(?!=)|[\w:>]+[\s&*]+(\w+)\s*\{)/;
    my %held;
    $held{$1} = 1 while $src =~ /$given[^;=]*$text/g;
    my $box = join "|", $text, map { "\\b$_\\b" } sort keys %held;
    my $trim = qr/(?:\s*\.\s*(?:trimmed|simplified)\(\))*/;
    my $none = qr/(?:""|QString\(\)|QString\{\}|(?:QStringLiteral|QLatin1String)\(""\))/;
    my $count = qr/\.\s*(?:length|size|count)\(\)/;
    my $test = qr/(?:$box)$trim\s*(?:\.\s*(?:isEmpty|isNull)\(\)|$count\s*(?:[=!]=\s*0\b|<\s*1\b|>\s*0\b)|[=!]=\s*$none)
                 |(?:$none\s*[=!]=|\b0\s*[=!]=|!)\s*(?:\w+\s*(?:->|\.)\s*)*(?:$box)$trim\s*(?:$count)?/x;
    my %flags;
    $flags{$1} = 1 while $src =~ /$given[^;]*?$test/g;
    my $tests = %flags ? qr/$test|\b(?:@{[join "|", sort keys %flags]})\b/ : $test;
    sub blockEnd {
      my ($at, $cases) = @_;
      my $depth = 0;
      pos($src) = $at;
      while ($src =~ /([{}])|\b(?:case|default)\b/g) {
        if (defined $1) { $depth += $1 eq "{" ? 1 : -1; return $-[0] if $depth < 0; }
        elsif ($cases && $depth == 0) { return $-[0]; }
      }
      return length $src;
    }
    # A name given whether the key is Esc stands for it.
    my @escapes;
    my %esc;
    $esc{$1} = 1 while $src =~ /$given[^;]*\bKey_Escape\b/g;
    my $escape = join "|", "Key_Escape", sort keys %esc;
    push @escapes, $-[0] while $src =~ /\b(?:$escape)\b/g;
    for my $at (@escapes) {
      my $start = substr($src, 0, $at) =~ /.*[;{}]/s ? $+[0] : 0;
      my $rest = substr($src, $start);
      my $end;
      if ($rest =~ /^\s*(?:else\s+)?if\s*$paren\s*/ && $start + $+[0] > $at) {
        my $body = $start + $+[0];
        $end = substr($src, $body) =~ /^$block/ ? $body + $+[0] : index($src, ";", $body);
      } elsif ($rest =~ /^\s*case\b/) {
        $end = blockEnd($at, 1);
      } else {
        $end = index($src, ";", $at);
      }
      $end = length $src if $end < 0;
      $end = blockEnd($end, 0) if substr($src, $start, $end - $start) =~ /!=\s*(?:Qt::)?Key_Escape\b|\bKey_Escape\s*!=/;
      next unless substr($src, $start, $end - $start) =~ $tests;
      my $line = 1 + (substr($src, 0, $at) =~ tr/\n//);
      print "$ARGV:$line:", (split /\n/, $_)[$line - 1], "\n";
    }' || echo "search_escape: the search itself failed"
}
check_figures_cut() {
  # A figure too wide for its place shows "…": no view or text turns elision off.
  code 'ElideNone' src
  # Only the amount box and the report engine cut a text; the engine shrinks a figure first.
  code 'elidedText' src | grep -vE '^src/(core/ui/amount_box|platform/report/layout)\.cpp:'
  grep -q 'kSmallestFigurePoints' src/platform/report/layout.cpp ||
    echo "src/platform/report/layout.cpp: a figure is cut without shrinking to kSmallestFigurePoints first"
}
# Lines reading .value(N), N >= 1, on a name the file declares as a query,
# a Select or a record; the data layer and the windows are left out.
rows_by_position() {
  find src \( -name '*.cpp' -o -name '*.h' \) -not -path 'src/platform/db/*' -not -path '*/ui/*' -print0 |
    sort -z | xargs -0 perl -0777 -ne '
      my %rows;
      $rows{$1} = 1 while /\b(?:db::Select|QSqlQuery|QSqlRecord)\b[\s&*]+(\w+)/g;
      next unless %rows;
      my $names = join "|", map { quotemeta } sort keys %rows;
      my $n = 0;
      for (split /\n/) {
        $n++;
        print "$ARGV:$n:$_\n" if !m{^\s*//} && /\b(?:$names)\s*(?:\.|->)\s*value\(\s*[1-9][0-9]*\s*\)/;
      }'
}

all=(prompts sql_in_windows order_by_in_windows one_writer exact_amount like_escape list_export rights_by_hand turkish_case write_by_key row_gone
     locked_records one_line_table header_field_table shown_item rows_by_name money_products second_reader hand_made_query one_print
     figures_cut window_drag enter_acts search_escape)
names=("${@:-${all[@]}}")
failed=0
for name in "${names[@]}"; do
  fn="check_${name//-/_}"
  if ! declare -F "$fn" >/dev/null; then
    echo "unknown check: $name" >&2; exit 2
  fi
  out="$($fn)"
  if [ -n "$out" ]; then
    echo "FAILED ${name//_/-}:"; echo "$out"; failed=1
  else
    echo "ok ${name//_/-}"
  fi
done
exit $failed
