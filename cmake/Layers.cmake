# The module graph: the folders of src/, lowest first. A file includes only
# from its own folder or a lower level; folders of one level (written
# "a|b") are peers that may include each other one way but never both ways.
# A file belongs to the longest folder of the table its path starts with;
# a file in no listed folder fails the check. Folders that do not exist yet
# stand here so that new code lands in its place.
set(SELKAR_LAYER_TABLE
  platform
  Utils
  record
  session
  config
  controls
  print
  # The timetabling core: no widget or window header.
  vakri/model
  vakri/server
  vakri/engines
  # The timetabling windows: colours, drawing helpers, checks and the window
  # framework lowest; calendar arithmetic below placement.
  vakri/views
  vakri/grid
  vakri/infogrids
  vakri/periods
  vakri/editor
  vakri/trays
  vakri/placement
  vakri/selections
  vakri/basedata
  # The period choice dialog, period lists and calendar view: above the
  # mini calendar and the base-data list panel they build on.
  vakri/periodforms
  vakri/reports
  vakri/listreports
  vakri/exchange
  # File administration (backups, versions, import, stress run) and the
  # factory that makes the windows of every folder above.
  vakri/files
  vakri/mainwin
  # The registry windows. The grade model lowest; the search lines and the
  # card editor above it; then the windows the register window opens or
  # hands over to (peers, one way only: invoicing builds on national's
  # transfer job); the register window above them; the summaries it hands
  # over to above it; the report editor and the rights page on top.
  registry/grades
  registry/search
  registry/cardeditor
  "registry/gradescreens|registry/webforms|registry/messages|registry/national|registry/invoicing|registry/transfers|registry/matriculation"
  registry/register
  registry/summaries
  "registry/reporteditor|registry/rights"
  mainscreen
  app
)

# Folders outside the graph: the precompiled headers include whatever their
# target needs.
set(SELKAR_LAYER_EXEMPT pch)

# The hooks: where a lower folder must call upward, it declares a hook (a
# std::function or an abstract class) and a higher folder installs it.
# Each entry: declaring folder|hook|installing folder|what it is for.
set(SELKAR_LAYER_HOOKS
  "controls|TKorttiIkkuna|registry/register|a card window tells the field controls whether it has a card editor"
  "registry/cardeditor|THenkEditIsanta|registry/register|the register window hosting a card editor: its read-only flag, its name list and opening a card of it"
  "controls|TCustomHakuControl|registry/search|the search-line control the search-line state machine mirrors its pieces into"
  "registry/grades|opsiedit::TOpsiKortinEditori|registry/cardeditor|the card editor beside the curriculum editor on a curriculum card: its field-change event, field 101 and the flag that keeps the card while a window of it is open"
  "registry/cardeditor|TKenttaEditoriSaannot|registry/webforms|the field-layout editor opens the check-rule window, handed to it by the register window"
)

# The services interfaces: where a lower folder must call upward, it declares
# one abstract class of typed methods, a higher folder implements it once and
# the main screen installs it at start-up. A class (not a template) is a
# services interface when its name ends in "Palvelut" and it derives from
# nothing or declares a pure virtual method (an implementation named
# ...Palvelut derives from one and overrides everything). An interface
# derives only from other services interfaces and holds only virtual
# methods (pure or with the answer of a program without the upper layer)
# and its constructors: no data, no helpers.
# Each row: declaring folder|interface class|implementing folder(s), comma
# separated|what it is for. The build check fails on a services interface
# missing here, on a row whose class is not declared in its folder or not
# implemented (derived from) in each folder named, and on an implementing
# folder that is not above the declaring one.
set(SELKAR_LAYER_SERVICES
  "session|TSessioPalvelut|print|the printable list of the server's messages, shown in the print engine's preview"
  "print|TTulostusPalvelut|vakri/reports, mainscreen|the print dialog's registry queries of the timetabling tabs, the print archive, the message lists' preview, the register window that opens cards and the ini's print setting"
  "controls|TPickCodePalvelut|registry/search, mainscreen|the search-line builder the pick-one dialogs' search button opens, the grade model's curriculum editor and course picker the common dialogs place, and the course register and course-override window that editor opens"
  "vakri/views|TVakriPalvelut|vakri/mainwin, mainscreen|what the timetabling windows ask of the folders above the asking one: the colour table, the windows and their factory, the lesson editor, the entity grids' windows and dialogs, the grouping window's routines, the printouts, the registry transfers, the file administration, the main screen's file switch, help and registry dialogs, and the registry's grade model (grade scale, study-record locator, curriculum, course cache) that the transfers to the registry read"
  "registry/cardeditor|TLausePankkiPalvelut|registry/gradescreens|the card editor's memo fields open the program-wide phrase bank of verbal assessment and point it at the field in focus"
  "registry/gradescreens|TArvSyottoPalvelut|mainscreen|the grading screens' small card view of a study record's demonstration, on-the-job period or recognition, and the registry printout for chosen students with the grade book's course"
  "registry/register|TRekRuutuPalvelut|mainscreen|the register window's window menu opening a second window of its register through the main screen's launcher, and the windows of the modules above that a register command hands over, such as the print archive"
)

# Outside src/platform, the build check fails on a static std::function
# (member or variable, also through an alias of std::function), a
# program-wide variable of one, a function-local or program-wide struct of
# nothing but std::functions (a hook struct), a function handing one of
# these out by reference, and a free function Set... taking a callable: an
# upward call goes through a services interface above. Until the hooks are
# converted, these stand exempt. Each row: file|names (the variable's,
# function's or class's name, or the alias's or hook struct's type name),
# comma separated. A row or name that exempts nothing any more fails the
# check: remove it with its hook.
set(SELKAR_LAYER_HOOK_EXEMPT
)

# Rank of a folder (its level in the table), -1 when not listed.
function(selkar_layer_rank folder out)
  set(rank 0)
  foreach(level IN LISTS SELKAR_LAYER_TABLE)
    string(REPLACE "|" ";" peers "${level}")
    if(folder IN_LIST peers)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# The folder of the table a path relative to src/ belongs to (the longest
# listed folder it starts with); empty when none.
function(selkar_layer_folder path out)
  set(best "")
  string(LENGTH "${best}" best_len)
  foreach(level IN LISTS SELKAR_LAYER_TABLE SELKAR_LAYER_EXEMPT)
    string(REPLACE "|" ";" peers "${level}")
    foreach(folder IN LISTS peers)
      string(LENGTH "${folder}/" len)
      string(LENGTH "${path}" path_len)
      if(path_len LESS len)
        continue()
      endif()
      string(SUBSTRING "${path}" 0 ${len} head)
      if(head STREQUAL "${folder}/" AND len GREATER best_len)
        set(best "${folder}")
        set(best_len ${len})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
