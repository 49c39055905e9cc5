# The layers, bottom to top, and the folders each one may include besides its own. The layer
# libraries link by this table, and CheckLayers.cmake refuses every include it does not allow.
set(GRABORA_CORE_LAYERS picture codec image settings io annotate markup capture ocr document shell history)

set(GRABORA_USES_picture "")
set(GRABORA_USES_codec picture)
set(GRABORA_USES_image picture codec)
# settings/, io/, annotate/ and capture/ sit side by side on the kernels' floor; the two that
# read options stand on settings/.
set(GRABORA_USES_settings picture codec)
set(GRABORA_USES_io picture codec)
set(GRABORA_USES_annotate picture codec settings)
set(GRABORA_USES_capture picture codec settings)
# Marks over the finished picture: its file names its faults as the picture files do, and is
# written whole or not at all as the settings' own files are.
set(GRABORA_USES_markup picture codec settings io)
# Text read from pictures: its interface and the patterns searched in it; its failures are texts of
# the catalogue.
set(GRABORA_USES_ocr picture codec)
# The document and the program shell's toolkit-free rules share a floor.
set(GRABORA_USES_document picture codec image settings io annotate markup capture)
set(GRABORA_USES_shell picture codec image settings io annotate markup capture)
# Every capture kept with its options and marks: it records through the document's ports and
# writes on the document's write queue.
set(GRABORA_USES_history picture codec image settings io annotate markup capture document)
# X and Qt adapters shared by the program and the command-line tool.
set(GRABORA_USES_platform ${GRABORA_CORE_LAYERS})
# The widgets, and the command-line tool beside them.
set(GRABORA_USES_app ${GRABORA_CORE_LAYERS} platform)
set(GRABORA_USES_cli ${GRABORA_CORE_LAYERS} platform)

# Tools built over the core.
set(GRABORA_USES_stamps ${GRABORA_CORE_LAYERS})
set(GRABORA_USES_fuzz ${GRABORA_CORE_LAYERS})
# The screen-read benchmark reads through the platform layer where the program is built.
set(GRABORA_USES_bench ${GRABORA_CORE_LAYERS} platform)

set(GRABORA_CHECKED_FOLDERS ${GRABORA_CORE_LAYERS} platform app cli stamps fuzz bench)
