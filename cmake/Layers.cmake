# The order of the source folders. A folder may include only itself and the
# folders named after it here; the libraries link the same way, and the test
# "layers" (cmake/CheckLayers.cmake) fails on any include against the order.
#
#   base                 text, numbers as text, text encodings, file writing, messages
#   persist, units       settings and file formats; units of measure (siblings)
#   thermo               refrigerant and moist-air properties
#   equipment            compressor and coils
#   simulation           balance, unit grid, range file and session
#   output               charts' scales, report pages and texts (no Qt)
#   cli                  the command line
#   util                 Qt: controls, program context, generic windows
#   report               Qt: chart panel, preview, reports
#   coildlg              Qt: tool windows and coil dialogs
#   app                  Qt: start-up and the main window
set(PELKARON_CORE_LAYERS base persist units thermo equipment simulation output)
set(PELKARON_CORE_LAYERS_TOP pelkaron_output)
set(PELKARON_GUI_LAYERS util report coildlg app)

set(PELKARON_LAYER_DEPS_base)
set(PELKARON_LAYER_DEPS_persist base)
set(PELKARON_LAYER_DEPS_units base)
set(PELKARON_LAYER_DEPS_thermo persist units)
set(PELKARON_LAYER_DEPS_equipment thermo)
set(PELKARON_LAYER_DEPS_simulation equipment)
set(PELKARON_LAYER_DEPS_output simulation)
set(PELKARON_LAYER_DEPS_cli output)
set(PELKARON_LAYER_DEPS_util output)
set(PELKARON_LAYER_DEPS_report util)
set(PELKARON_LAYER_DEPS_coildlg report)
set(PELKARON_LAYER_DEPS_app coildlg)
