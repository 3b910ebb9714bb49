%define api.pure full
%define api.prefix {dau_}
%define api.token.prefix {TOK_}
%define parse.error simple

%code requires {
#include "modules/calibrator/calibration_tokens.h"

#include <cstdint>
typedef void* yyscan_t;
class CDauReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE DAU_STYPE
}

%code {
#include "modules/dau/dau_reader.h"
#include "modules/dau/dau_lex.h"

// A file that does not parse fails as a whole and says nothing.
static void dau_error(CDauReader&, yyscan_t, const char*) {}
}

%parse-param {CDauReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    std::int32_t integer;
    double real;
    char text[kTokenTextSize];
}

%token FILEID FORMATVERSION CONFIG ANALOGIN POINT DIGITALIN NMEA END LINE_END
%token <integer> INTEGER
%token <real> REAL
%token <text> TEXT

%%

    /* Lists grow on the left, so that a file of any length keeps the parser's stack short. */
file
    : %empty
    | file item
    ;

item
    : FILEID TEXT LINE_END
    | FORMATVERSION INTEGER ',' INTEGER LINE_END
    | CONFIG INTEGER LINE_END
    | LINE_END
    | unit_line inputs END LINE_END
    ;

unit_line
    : NMEA TEXT ',' INTEGER ',' INTEGER ',' INTEGER ',' TEXT ',' INTEGER ',' INTEGER ',' INTEGER ','
      INTEGER ',' INTEGER LINE_END                                   { reader.SetUnit($4, $6); }
    ;

inputs
    : input
    | inputs input
    ;

input
    : analog_line point_lines END LINE_END                           { reader.EndAnalog(); }
    | DIGITALIN TEXT ',' TEXT ',' INTEGER ',' TEXT LINE_END          { reader.AddDigital($2, $4, false, $6, $8); }
    | DIGITALIN TEXT ',' TEXT ',' INTEGER ',' TEXT ',' TEXT ',' TEXT ',' TEXT ',' TEXT LINE_END
                                                                     { reader.AddDigital($2, $4, true, $6, $8); }
    | LINE_END
    ;

analog_line
    : ANALOGIN TEXT ',' TEXT ',' TEXT LINE_END                       { reader.BeginAnalog($2, $4, $6); }
    ;

point_lines
    : point_line
    | point_lines point_line
    ;

point_line
    : POINT REAL ',' REAL LINE_END                                   { reader.AddPoint($2, $4); }
    | LINE_END
    ;
