%define api.pure full
%define api.prefix {channels_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CChannelsFileReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE CHANNELS_STYPE
#define YYLTYPE CHANNELS_LTYPE
}

%code {
#include "channels/channels_file.h"
#include "channels/channels_lex.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 64000

static void channels_error(CHANNELS_LTYPE* location, CChannelsFileReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CChannelsFileReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    int integer;
    double real;
    bool flag;
    std::uint32_t colour;
    char text[260];
}

%token CHANNEL SOURCE TEXT DIGIT DIGIT_EX SWITCH GRAPH VIEW SETTINGS OFF RGB CAPTION SIZE DEFAULT NAME
%token CONNING EXTRA VERSION INITSTRING HANDMADE POSITION PT RT PAGE OPENED ACTIVE SPLITTER PANE GROUP
%token TITLE MAP BAD_TOKEN
%token <integer> INTEGER
%token <real> REAL
%token <flag> FLAG
%token <text> STRING
%type <colour> colour

%%

file
    : %empty
    | file item
    ;

item
    : VERSION '=' INTEGER                   { if (!reader.SetVersion($3, @1.first_line)) YYABORT; }
    | SPLITTER '=' INTEGER                  { reader.SetSplitter($3); }
    | PAGE '(' INTEGER ')' '=' STRING       { if (!reader.SetPage($3, $6, @1.first_line)) YYABORT; }
    | ACTIVE PAGE '=' INTEGER ',' INTEGER   { if (!reader.SetActivePages($4, $6, @1.first_line)) YYABORT; }
    | CHANNEL '(' STRING ')' '=' '{'        { if (!reader.BeginChannel($3, @1.first_line)) YYABORT; }
      channel_items '}'                     { reader.EndChannel(); }
    ;

channel_items
    : channel_item
    | channel_items channel_item
    ;

channel_item
    : SOURCE '=' INTEGER ',' INTEGER ',' INTEGER ',' STRING   { reader.AddSource($3, $5, $7, $9); }
    | NAME '=' STRING                       { reader.SetName($3); }
    | DEFAULT NAME '=' STRING               { reader.SetDefaultName($4); }
    | TITLE '=' STRING
    | DEFAULT TITLE '=' STRING
    | EXTRA '(' INTEGER ')' '=' '{'         { reader.BeginExtra($3, @1.first_line); }
      bytes '}'                             { if (!reader.EndExtra()) YYABORT; }
    | INITSTRING '=' STRING                 { reader.SetInitString($3); }
    | HANDMADE '=' FLAG                     { reader.SetHandmade($3); }
    | PANE '=' INTEGER                      { reader.SetPane($3); }
    | GROUP '=' INTEGER                     { reader.SetGroup($3); }
    | PAGE '(' INTEGER ')' '=' '{'          { if (!reader.BeginPage($3, @1.first_line)) YYABORT; }
      page_items '}'
    ;

bytes
    : INTEGER                               { reader.AddByte($1); }
    | bytes INTEGER                         { reader.AddByte($2); }
    ;

page_items
    : page_item
    | page_items page_item
    ;

page_item
    : OPENED '=' FLAG                       { reader.Page().opened = $3; }
    | CAPTION '=' FLAG                      { reader.Page().captionShown = $3; }
    | SIZE '=' INTEGER                      { reader.Page().sizeIndex = $3; }
    | VIEW '=' STRING                       { reader.SetView($3); }
    | VIEW '=' OFF                          { reader.Page().viewKind = 0; }
    | POSITION '=' '(' INTEGER ',' INTEGER ',' INTEGER ','
      PT '(' INTEGER ',' INTEGER ')' ',' PT '(' INTEGER ',' INTEGER ')' ','
      RT '(' INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ')' ')'
                                            { reader.SetPlacement({$4, $6, $8, $12, $14, $19, $21, $26, $28, $30, $32}); }
    | GRAPH VIEW SETTINGS '=' '(' REAL ',' REAL ',' INTEGER ',' INTEGER ',' INTEGER ',' FLAG ','
      colour ',' colour ',' colour ',' colour ',' colour ',' colour ',' colour ','
      INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ')'
                                            { reader.Page().settings.graph = {$6, $8, $10, $12, $14, $16,
                                                  $18, $20, $22, $24, $26, $28, $30, $32, {$34, $36, $38, $40}}; }
    | DIGIT VIEW SETTINGS '=' '(' colour ',' colour ',' INTEGER ',' FLAG ')'
                                            { reader.Page().settings.digit = {$6, $8, $10, $12}; }
    | SWITCH VIEW SETTINGS '=' '(' FLAG ')' { reader.Page().settings.switchHideTitles = $6; }
    | TEXT VIEW SETTINGS '=' '(' INTEGER ',' colour ',' colour ',' INTEGER ',' INTEGER ')'
                                            { reader.Page().settings.text = {$6, $8, $10, $12, $14}; }
    | DIGIT_EX VIEW SETTINGS '=' '(' FLAG ')'   { reader.Page().settings.digitEx = $6; }
    | CONNING VIEW SETTINGS '=' '(' FLAG ')'    { reader.Page().settings.conning = $6 ? 1 : 0; }
    | MAP VIEW SETTINGS '=' '(' INTEGER ')'     { reader.Page().settings.map = $6; }
    ;

colour
    : RGB '(' INTEGER ',' INTEGER ',' INTEGER ')'
                                            { $$ = std::uint32_t($3 & 0xFF) | std::uint32_t($5 & 0xFF) << 8 |
                                                   std::uint32_t($7 & 0xFF) << 16; }
    ;
