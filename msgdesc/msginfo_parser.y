%define api.pure full
%define api.prefix {msginfo_}
%define api.token.prefix {TOK_}
%define parse.error simple

%code requires {
typedef void* yyscan_t;
class CMsgInfoReader;
// A text keeps at most this many characters, the room of a value cell.
#define MSGINFO_TEXT_LIMIT 127
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE MSGINFO_STYPE
}

%code {
#include "msgdesc/msginfo_reader.h"
#include "msgdesc/msginfo_lex.h"

static void msginfo_error(CMsgInfoReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError();
}
}

%parse-param {CMsgInfoReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    int integer;
    double real;
    char character;
    char text[MSGINFO_TEXT_LIMIT + 1];
}

%token <integer> INTEGER FLAG
%token <real> REAL
%token <character> CHARACTER
%token <text> TEXT
%token ARROW OVERFLOW
%token MESSAGE FIELDS FIELD CHAR STRING INTEGER_WORD BOOL FLOAT HEX BIT BIT2 BIT4 BYTE WORD DWORD
%token LATITUDE LONGITUDE TIME CONCAT MATH NAME DESCRIPTION CHANNEL EMPTY INVALID SKIP DEFAULT ERROR
%token SELF RULES VALUES LENGTH MIN MAX DATA TYPE UNIT SIGNED SUBNAME SUBDESCRIPTION DISPLAY FORMAT
%token UNDEF FRACTALS STATE PROCFUNC REQUIRE SCAN REPEAT INDEX IGNORE SEPARATOR ITERATIONS VIRTUAL
%token CLASS NMEA ID BASE FULL PROPRIETARY EXCLAM TITLE MODE GROUPS GROUPING VIEWS NONE SUB MAIN ALL
%token OWN SUB_NAME MAIN_NAME MAIN_SUB NAME_SUB NAME_MAIN SUB_MAIN

%type <integer> nmea_class action title_word grouping_word
%type <real> number
%type <character> code_character

%%

/* Every list is right-recursive: its items stay on the stack until the list ends. */

file
    : %empty
    | top file
    ;

top
    : message
    | channel
    | REQUIRE CLASS TEXT                    { reader.Require(REQUIRED_CLASS, $3); }
    | REQUIRE PROCFUNC TEXT                 { reader.Require(REQUIRED_PROCFUNC, $3); }
    | REQUIRE CHANNEL TEXT                  { reader.Require(REQUIRED_CHANNEL, $3); }
    | REQUIRE MESSAGE TEXT                  { reader.Require(REQUIRED_MESSAGE, $3); }
    ;

/* Messages */

message
    : MESSAGE '{'                           { reader.BeginMessage(); }
      message_items '}'                     { reader.EndMessage(); }
    ;

message_items
    : message_item
    | message_item message_items
    ;

message_item
    : NMEA CLASS '=' nmea_class             { reader.SetNmeaClass($4); }
    | NMEA ID '=' TEXT                      { reader.SetNmeaId($4); }
    | ID '=' TEXT                           { reader.SetId($3); }
    | SEPARATOR '=' code_character          { reader.SetSeparator($3); }
    | DESCRIPTION '=' TEXT                  { reader.SetMessageDescription($3); }
    | CHANNEL '=' TEXT                      { reader.SetMessageChannel($3); }
    | FIELDS '{' field_blocks '}'
    | SCAN '{' scan_items '}'
    ;

nmea_class
    : BASE                                  { $$ = 1; }
    | FULL                                  { $$ = 2; }
    | PROPRIETARY                           { $$ = 3; }
    | EXCLAM                                { $$ = 4; }
    ;

code_character
    : CHARACTER                             { $$ = $1; }
    | INTEGER                               { $$ = char($1 & 0xFF); }
    ;

number
    : REAL                                  { $$ = $1; }
    | INTEGER                               { $$ = $1; }
    ;

/* Field blocks: the header makes the field, the options fill it, the closing brace adds it. */

field_blocks
    : field_block
    | field_block field_blocks
    ;

field_block
    : CHAR ARROW CHAR '{'                   { reader.BeginField(0x10001); }
      char_char_options '}'                 { reader.EndField(); }
    | CHAR ARROW STRING '{'                 { reader.BeginField(0x10002); }
      char_string_options '}'               { reader.EndField(); }
    | CHAR ARROW INTEGER_WORD '{'           { reader.BeginField(0x10003); }
      char_int_options '}'                  { reader.EndField(); }
    | CHAR ARROW BOOL '{'                   { reader.BeginField(0x10004); }
      char_bool_options '}'                 { reader.EndField(); }
    | STRING ARROW STRING '{'               { reader.BeginField(0x20002); }
      string_options '}'                    { reader.EndField(); }
    | INTEGER_WORD ARROW INTEGER_WORD '{'   { reader.BeginField(0x30003); }
      int_options '}'                       { reader.EndField(); }
    | INTEGER_WORD ARROW BIT '{'            { reader.BeginField(0x30006); }
      int_bit_options '}'                   { reader.EndField(); }
    | FLOAT ARROW FLOAT '{'                 { reader.BeginField(0x50005); }
      float_options '}'                     { reader.EndField(); }
    | HEX ARROW BIT '{'                     { reader.BeginField(0x60006); }
      hex_bit_options '}'                   { reader.EndField(); }
    | HEX ARROW BIT2 '{'                    { reader.BeginField(0x60007); }
      hex_bit_options '}'                   { reader.EndField(); }
    | HEX ARROW BIT4 '{'                    { reader.BeginField(0x60008); }
      hex_options '}'                       { reader.EndField(); }
    | HEX ARROW BYTE '{'                    { reader.BeginField(0x60009); }
      hex_options '}'                       { reader.EndField(); }
    | HEX ARROW WORD '{'                    { reader.BeginField(0x6000A); }
      hex_options '}'                       { reader.EndField(); }
    | HEX ARROW DWORD '{'                   { reader.BeginField(0x6000B); }
      hex_options '}'                       { reader.EndField(); }
    | LATITUDE ARROW LATITUDE '{'           { reader.BeginField(0xC000C); }
      position_options '}'                  { reader.EndField(); }
    | LONGITUDE ARROW LONGITUDE '{'         { reader.BeginField(0xD000D); }
      position_options '}'                  { reader.EndField(); }
    | TIME ARROW TIME '{'                   { reader.BeginField(0xE000E); }
      time_options '}'                      { reader.EndField(); }
    | CONCAT '{'                            { reader.BeginField(0xFFFF000F); }
      concat_options '}'                    { reader.EndField(); }
    | MATH '{'                              { reader.BeginField(0); }
      math_options '}'                      { reader.EndField(); }
    ;

char_char_options
    : char_char_option
    | char_char_option char_char_options
    ;
char_char_option
    : common_option
    | char_option
    | RULES '=' '{'                         { reader.BeginRules(); }
      char_char_rules '}'
    ;
char_char_rules
    : char_char_rule
    | char_char_rule ',' char_char_rules
    ;
char_char_rule
    : CHARACTER ARROW CHARACTER             { reader.AddCharRule($1, $3); }
    | DEFAULT ARROW CHARACTER               { reader.SetRulesDefaultCharacter($3); }
    | DEFAULT ARROW SELF                    { reader.SetRulesDefaultSelf(); }
    ;

char_string_options
    : char_string_option
    | char_string_option char_string_options
    ;
char_string_option
    : common_option
    | char_option
    | RULES '=' '{'                         { reader.BeginRules(); }
      char_string_rules '}'
    ;
char_string_rules
    : char_string_rule
    | char_string_rule ',' char_string_rules
    ;
char_string_rule
    : CHARACTER ARROW TEXT                  { reader.AddCharTextRule($1, $3); }
    | DEFAULT ARROW TEXT                    { reader.SetRulesDefaultText($3); }
    | DEFAULT ARROW SELF                    { reader.SetRulesDefaultSelf(); }
    ;

char_int_options
    : char_int_option
    | char_int_option char_int_options
    ;
char_int_option
    : common_option
    | char_option
    | RULES '=' '{'                         { reader.BeginRules(); }
      char_int_rules '}'
    ;
char_int_rules
    : char_int_rule
    | char_int_rule ',' char_int_rules
    ;
char_int_rule
    : CHARACTER ARROW INTEGER               { reader.AddCharIntegerRule($1, $3); }
    | DEFAULT ARROW INTEGER                 { reader.SetRulesDefaultInteger($3); }
    ;

char_bool_options
    : char_bool_option
    | char_bool_option char_bool_options
    ;
char_bool_option
    : common_option
    | char_option
    | RULES '=' '{'                         { reader.BeginRules(); }
      char_bool_rules '}'
    ;
char_bool_rules
    : char_bool_rule
    | char_bool_rule ',' char_bool_rules
    ;
char_bool_rule
    : CHARACTER ARROW FLAG                  { reader.AddCharIntegerRule($1, $3); }
    | DEFAULT ARROW FLAG                    { reader.SetRulesDefaultInteger($3); }
    ;

char_option
    : DEFAULT '=' CHARACTER                 { reader.SetDefaultCharacter($3); }
    | VALUES '='
    | VALUES '=' value_list
    ;

value_list
    : '{'                                   { reader.BeginValues(); }
      values '}'
    ;
values
    : value
    | value ',' values
    ;
value
    : code_character                        { reader.AddValue($1); }
    ;

string_options
    : string_option
    | string_option string_options
    ;
string_option
    : common_option
    | DEFAULT '=' TEXT                      { reader.SetDefaultText($3); }
    | VALUES '=' value_list
    | RULES '=' '{'                         { reader.BeginRules(); }
      text_rules '}'
    ;
text_rules
    : text_rule
    | text_rule ',' text_rules
    ;
text_rule
    : TEXT ARROW TEXT                       { reader.AddTextRule($1, $3); }
    | DEFAULT ARROW TEXT                    { reader.SetRulesDefaultText($3); }
    | DEFAULT ARROW SELF                    { reader.SetRulesDefaultSelf(); }
    ;

int_options
    : int_option
    | int_option int_options
    ;
int_option
    : common_option
    | integer_option
    ;
int_bit_options
    : int_bit_option
    | int_bit_option int_bit_options
    ;
int_bit_option
    : common_option
    | integer_option
    | bit_name_option
    ;
integer_option
    : DEFAULT '=' INTEGER                   { reader.SetDefaultInteger($3); }
    | MAX '=' INTEGER                       { reader.SetMaximum($3); }
    | MIN '=' INTEGER                       { reader.SetMinimum($3); }
    | DATA TYPE '=' TEXT                    { reader.SetDataType($4); }
    | DATA UNIT '=' TEXT                    { reader.SetDataUnit($4); }
    | SIGNED '=' FLAG                       { reader.SetSigned($3 != 0); }
    ;
bit_name_option
    : SUBNAME '(' INTEGER ')' '=' TEXT      { reader.SetSubName($3, $6); }
    | SUBDESCRIPTION '(' INTEGER ')' '=' TEXT { reader.SetSubDescription($3, $6); }
    ;

float_options
    : float_option
    | float_option float_options
    ;
float_option
    : common_option
    | DEFAULT '=' number                    { reader.SetDefaultReal($3); }
    | MAX '=' number                        { reader.SetRealMaximum($3); }
    | MIN '=' number                        { reader.SetRealMinimum($3); }
    | DATA TYPE '=' TEXT                    { reader.SetDataType($4); }
    | DATA UNIT '=' TEXT                    { reader.SetDataUnit($4); }
    | DISPLAY FRACTALS '=' INTEGER          { reader.SetDisplayFractals($4); }
    ;

hex_options
    : hex_option
    | hex_option hex_options
    ;
hex_bit_options
    : hex_bit_option
    | hex_bit_option hex_bit_options
    ;
hex_bit_option
    : hex_option
    | bit_name_option
    ;
hex_option
    : common_option
    | DEFAULT '=' INTEGER                   { reader.SetDefaultInteger($3); }
    | DATA TYPE '=' TEXT                    { reader.SetDataType($4); }
    | DATA UNIT '=' TEXT                    { reader.SetDataUnit($4); }
    ;

position_options
    : position_option
    | position_option position_options
    ;
position_option
    : common_option
    | DEFAULT '=' number                    { reader.SetDefaultReal($3); }
    ;

time_options
    : time_option
    | time_option time_options
    ;
time_option
    : common_option
    | DEFAULT '=' INTEGER                   { reader.SetDefaultInteger($3); }
    ;

concat_options
    : concat_option
    | concat_option concat_options
    ;
concat_option
    : common_option
    | FIELDS '=' '{' source_names '}'
    | RULES '=' '{'                         { reader.BeginRules(); }
      text_rules '}'
    ;
source_names
    : source_name
    | source_name ',' source_names
    ;
source_name
    : TEXT                                  { reader.AddSource($1); }
    ;

math_options
    : math_option
    | math_option math_options
    ;
math_option
    : common_option
    | FIELDS '=' '{' math_names '}'
    ;
math_names
    : TEXT
    | TEXT math_names
    ;

common_option
    : NAME '=' TEXT                         { reader.SetName($3); }
    | DESCRIPTION '=' TEXT                  { reader.SetDescription($3); }
    | EMPTY ARROW action                    { reader.SetEmptyAction($3); }
    | INVALID ARROW action                  { reader.SetInvalidAction($3); }
    | LENGTH '=' INTEGER                    { reader.SetLength($3); }
    | MIN LENGTH '=' INTEGER                { reader.SetMinLength($4); }
    | MAX LENGTH '=' INTEGER                { reader.SetMaxLength($4); }
    | CHANNEL '=' TEXT                      { reader.SetChannel($3); }
    | DISPLAY FORMAT '=' TEXT               { reader.SetDisplayFormat($4); }
    | DISPLAY LENGTH '=' INTEGER            { reader.SetDisplayLength($4); }
    | DISPLAY UNDEF '=' TEXT                { reader.SetDisplayUndefined($4); }
    | PROCFUNC '=' TEXT                     { reader.SetProcFunc($3); }
    | STATE '(' TEXT ')' '=' '{'            { reader.BeginState($3); }
      state_entries '}'
    ;

action
    : SKIP                                  { $$ = 0; }
    | DEFAULT                               { $$ = 1; }
    | ERROR                                 { $$ = 2; }
    ;

state_entries
    : state_entry
    | state_entry ',' state_entries
    ;
state_entry
    : CHARACTER ARROW INTEGER               { reader.AddState($1, $3); }
    | DEFAULT ARROW INTEGER                 { reader.SetStateDefault($3); }
    ;

/* Scan items */

scan_items
    : scan_item
    | scan_item scan_items
    ;
scan_item
    : simple_scan_item
    | REPEAT '[' INTEGER ']' '{'            { reader.BeginRepeat($3, $3); }
      repeat_items '}'                      { reader.EndRepeat(); }
    | REPEAT '[' INTEGER ',' INTEGER ']' '{' { reader.BeginRepeat($3, $5); }
      repeat_items '}'                      { reader.EndRepeat(); }
    ;
repeat_items
    : simple_scan_item
    | simple_scan_item repeat_items
    ;
simple_scan_item
    : FIELD '(' TEXT ')'                    { reader.AddScan(CMP_Scan::kField, $3); }
    | BIT FIELD '(' TEXT ')'                { reader.AddScan(CMP_Scan::kBitField, $4); }
    | INDEX '(' TEXT ')'                    { reader.AddScan(CMP_Scan::kIndex, $3); }
    | IGNORE '(' TEXT ')'                   { reader.AddScan(CMP_Scan::kIgnore, $3); }
    | VIRTUAL '(' TEXT ')'                  { reader.AddScan(CMP_Scan::kVirtual, $3); }
    | SEPARATOR                             { reader.AddScan(CMP_Scan::kSeparator, ""); }
    | ITERATIONS SEPARATOR '=' CHARACTER    { reader.SetIterationsSeparator($4); }
    ;

/* Channel descriptions */

channel
    : CHANNEL '{'                           { reader.BeginChannel(); }
      channel_items '}'                     { reader.EndChannel(); }
    ;
channel_items
    : channel_item
    | channel_item channel_items
    ;
channel_item
    : NAME '=' TEXT                         { reader.SetChannelName($3); }
    | DESCRIPTION '=' TEXT                  { reader.SetChannelDescription($3); }
    | CLASS '=' TEXT                        { reader.SetChannelClass($3); }
    | TITLE MODE '=' INTEGER                { reader.SetTitleMode($4); }
    | TITLE MODE '=' title_word             { reader.SetTitleMode($4); }
    | GROUPS '=' '{'                        { reader.BeginGroups(); }
      group_names '}'
    | GROUPING MODE '=' grouping_word       { reader.SetGroupingMode($4); }
    | VIEWS '=' '{'                         { reader.BeginViews(); }
      view_names '}'
    ;
group_names
    : group_name
    | group_name ',' group_names
    ;
group_name
    : TEXT                                  { reader.AddGroup($1); }
    ;
view_names
    : view_name
    | view_name ',' view_names
    ;
view_name
    : TEXT                                  { reader.AddView($1); }
    ;

title_word
    : DEFAULT                               { $$ = 0; }
    | MAIN                                  { $$ = 1; }
    | SUB                                   { $$ = 2; }
    | NAME                                  { $$ = 3; }
    | SUB_NAME                              { $$ = 4; }
    | MAIN_NAME                             { $$ = 5; }
    | MAIN_SUB                              { $$ = 6; }
    | NAME_SUB                              { $$ = 7; }
    | NAME_MAIN                             { $$ = 8; }
    | SUB_MAIN                              { $$ = 9; }
    ;

grouping_word
    : NONE                                  { $$ = 0; }
    | INDEX                                 { $$ = 1; }
    | SUB                                   { $$ = 2; }
    | MAIN                                  { $$ = 3; }
    | ALL                                   { $$ = 4; }
    | EMPTY                                 { $$ = 5; }
    | OWN                                   { $$ = 6; }
    ;
