%define api.pure full
%define api.prefix {timetable_}
%define api.token.prefix {TOK_}
%define api.value.type {std::uint64_t}
%define parse.error simple
%locations

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CTimeTableReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE TIMETABLE_STYPE
#define YYLTYPE TIMETABLE_LTYPE
}

%code {
#include "events/time_table_reader.h"
#include "events/timetable_lex.h"

static void timetable_error(TIMETABLE_LTYPE* location, CTimeTableReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CTimeTableReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%token TIMES NUMBER BAD_NUMBER

%%

file
    : %empty
    | file table
    ;

table
    : TIMES '(' NUMBER ')' '='              { reader.BeginTable($3, @1.first_line); }
      '{' rows '}'                          { if (!reader.EndTable()) YYABORT; }
    ;

rows
    : row
    | rows row
    ;

row
    : '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')'
                                            { if (!reader.AddRow($2, $4, $6, $8, @1.first_line)) YYABORT; }
    ;
