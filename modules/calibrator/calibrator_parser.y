%define api.pure full
%define api.prefix {calibrator_}
%define api.token.prefix {TOK_}
%define parse.error simple

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CCalibratorReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE CALIBRATOR_STYPE
}

%code {
#include "modules/calibrator/calibrator_reader.h"
#include "modules/calibrator/calibrator_lex.h"

// A file that does not parse fails as a whole and says nothing.
static void calibrator_error(CCalibratorReader&, yyscan_t, const char*) {}
}

%parse-param {CCalibratorReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    std::int32_t integer;
    double real;
    char letter;
}

%token FILEID FORMATVERSION CONFIG ANALOGIN POINT SIXNET_OUTPUT_RANGE IDENTIFIER LINE_END
%token <integer> INTEGER
%token <real> REAL
%token <letter> LETTER

%%

    /* Lists grow on the left, so that a file of any length keeps the parser's stack short. */
file
    : %empty
    | file item
    ;

item
    : FILEID IDENTIFIER LINE_END
    | FORMATVERSION INTEGER ',' INTEGER LINE_END
    | CONFIG INTEGER LINE_END
    | LINE_END
    | input
    ;

input
    : input_line point_lines SIXNET_OUTPUT_RANGE INTEGER ',' INTEGER     { reader.EndFunction(); }
    ;

input_line
    : ANALOGIN INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ',' REAL ',' REAL ','
      LETTER ',' LETTER LINE_END                                     { reader.BeginFunction($2, $4, $16, $18); }
    | ANALOGIN INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ',' REAL ',' REAL ','
      LETTER ',' LINE_END                                            { reader.BeginFunction($2, $4, $16, ' '); }
    ;

point_lines
    : point_line
    | point_lines point_line
    ;

point_line
    : POINT REAL ',' REAL ',' REAL LINE_END                          { reader.AddPoint($2, $6); }
    | LINE_END
    ;
