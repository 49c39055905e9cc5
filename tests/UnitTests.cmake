# The unit tests: GoogleTest suites per folder, the tool's tests, the widget and portal tests, the
# include check. They need nothing but the build (the widgets run on Qt's offscreen platform).
find_package(GTest)
if(NOT GTest_FOUND)
  message(STATUS "GoogleTest not installed: tests are not built (scripts/install-deps.sh test installs it)")
  return()
endif()
include(GoogleTest)

# Shared pieces of every test binary: temporary folders, fixture paths, picture helpers.
add_library(grabora_test_support STATIC
  support/LittleEndian.h
  support/RecordingPorts.h
  support/StampTestFiles.h
  support/TestSupport.cpp
  support/TestSupport.h)
target_include_directories(grabora_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(grabora_test_support PUBLIC grabora_core GTest::gtest)
target_compile_definitions(grabora_test_support PUBLIC
  GRABORA_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
  GRABORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  GRABORA_SHARED_CORPUS_DIR="${CMAKE_SOURCE_DIR}/../shared/corpus"
  GRABORA_BUILD_DIR="${CMAKE_BINARY_DIR}")

# One test binary per core folder: add_grabora_tests(<folder> files...) builds tests/<folder>/<files>
# into <folder>_tests.
function(add_grabora_tests folder)
  list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE sources)
  add_executable(${folder}_tests ${sources})
  target_link_libraries(${folder}_tests PRIVATE grabora_test_support grabora_options grabora_warnings GTest::gtest_main)
  gtest_discover_tests(${folder}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "core;${folder}")
endfunction()

add_grabora_tests(codec
  BmpReaderTest.cpp
  BmpToJpegTest.cpp
  BmpWriterTest.cpp
  CorpusIndex.cpp
  CorpusIndex.h
  ErrorTextTest.cpp
  GifWriterTest.cpp
  HandMadeBmp.h
  JpegTest.cpp
  OutsideDecoders.cpp
  OutsideDecoders.h
  PcxReaderTest.cpp
  PixelBufferTest.cpp
  PngJpegTiffCorpusTest.cpp
  PngReaderTest.cpp
  PngWriterTest.cpp
  QuantizeTest.cpp
  SharpenTest.cpp
  TiffTest.cpp)
add_grabora_tests(image
  GaussianBlurTest.cpp
  ResampleTest.cpp
  ShapeEffectsTest.cpp
  ToneTableTest.cpp)
add_grabora_tests(settings
  AutostartEntryTest.cpp
  DocumentOptionsTest.cpp
  OptionRangesTest.cpp
  PicturesFolderTest.cpp
  PresetLibraryTest.cpp
  PresetOptionsTest.cpp
  ProgramFolderTest.cpp
  UiLanguageTest.cpp)
add_grabora_tests(io
  DragOutTest.cpp
  FileNamingTest.cpp
  GifBuilder.cpp
  GifBuilder.h
  GifLzwDecoderTest.cpp
  GifReaderFilesTest.cpp
  GifReaderTest.cpp
  PictureFormatsTest.cpp
  PseudoFileSystemsTest.cpp)
add_grabora_tests(annotate
  StampBlendTest.cpp
  StampFilesTest.cpp
  StampPreviewTest.cpp)
add_grabora_tests(markup
  AreaMarksTest.cpp
  MarkGeometryTest.cpp
  MarkupFileTest.cpp)
add_grabora_tests(capture
  DesktopPictureTest.cpp
  GuidedSelectionTest.cpp
  HotkeysTest.cpp
  MonitorLayoutTest.cpp
  OverlayInputTest.cpp
  OverlayMarksTest.cpp
  OverlayPainterTest.cpp
  OutputFramesTest.cpp
  OverlayRepaintTest.cpp
  WindowPickingTest.cpp)
add_grabora_tests(document
  CaptionDrawingTest.cpp
  CaptureSequenceTest.cpp
  DocumentFilesTest.cpp
  DocumentTest.cpp
  EditHistoryTest.cpp
  HotkeyRegistrationTest.cpp
  PictureWriteQueueTest.cpp
  StampDrawingTest.cpp)
add_grabora_tests(ocr
  TextPatternsTest.cpp)
add_grabora_tests(history
  CaptureHistoryTest.cpp)
add_grabora_tests(shell
  CommandRoutingTest.cpp
  GammaSliderTest.cpp
  HandOverTest.cpp
  PaneWidthTest.cpp
  PinGeometryTest.cpp)

# The command-line tests run the built tool itself.
if(TARGET grabora-cli)
  add_grabora_tests(cli
    CliTest.cpp)
  # The tool itself runs, and is laid out as installed with its text engine module and catalogues.
  add_dependencies(cli_tests grabora-cli grabora_translations grabora_ocr_module)
  target_compile_definitions(cli_tests PRIVATE
    GRABORA_VERSION_FOR_TESTS="${PROJECT_VERSION}"
    GRABORA_TEXT_MODULE_NAME="${GRABORA_TEXT_MODULE_FILE}"
    GRABORA_QTCORE_MODULE_NAME="$<TARGET_FILE_NAME:grabora_cli_qtcore_module>"
    GRABORA_OCR_MODULE_NAME="$<TARGET_FILE_NAME:grabora_ocr_module>"
    GRABORA_TEXT_MODULE_INSTALLED_DIR="${GRABORA_TEXT_MODULE_INSTALLED_DIR}")
endif()

# The include check passes over the tree, and refuses a fixture with an include that runs up.
add_test(NAME layers_follow_the_table
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
add_test(NAME layers_refuse_an_upward_include
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/layers/upward
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
set_tests_properties(layers_follow_the_table PROPERTIES LABELS "core;layers")
set_tests_properties(layers_refuse_an_upward_include PROPERTIES LABELS "core;layers"
  PASS_REGULAR_EXPRESSION "codec/UpwardInclude.h: includes app/CMainFrame.h, but codec/ may use only: picture")


# The QSettings store (Qt Core only, run against a temporary configuration folder), the reading
# of sway's window tree, the clipboard through data control and the screen through screen copy against
# compositors of our own.
if(TARGET grabora_platform)
  pkg_check_modules(WAYLAND_SERVER REQUIRED IMPORTED_TARGET wayland-server)
  set(fake_compositor_out ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/protocols)
  foreach(protocol data-control screencopy)
    add_custom_command(
      OUTPUT ${fake_compositor_out}/${protocol}-server.h
      COMMAND ${CMAKE_COMMAND} -E make_directory ${fake_compositor_out}
      COMMAND ${WAYLAND_SCANNER} server-header ${CMAKE_SOURCE_DIR}/platform/protocols/${protocol}.xml
              ${fake_compositor_out}/${protocol}-server.h
      DEPENDS ${CMAKE_SOURCE_DIR}/platform/protocols/${protocol}.xml)
  endforeach()
  add_executable(platform_tests platform/FakeCompositor.cpp platform/FakeCompositor.h
    platform/FakeScreencopyCompositor.cpp platform/FakeScreencopyCompositor.h
    platform/QtProfileStoreTest.cpp platform/SwayWindowTreeTest.cpp platform/WaylandDataControlTest.cpp
    platform/WaylandScreencopyTest.cpp platform/XcbScreenReadTest.cpp
    ${fake_compositor_out}/data-control-server.h ${fake_compositor_out}/screencopy-server.h)
  target_include_directories(platform_tests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  target_link_libraries(platform_tests PRIVATE grabora_platform grabora_test_support grabora_warnings
    PkgConfig::WAYLAND_SERVER Qt6::Test GTest::gtest_main)
  gtest_discover_tests(platform_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "app")
endif()

# The program's widget tests, in one process on the offscreen platform (AppTestMain sets it up).
if(TARGET grabora_app)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(app_tests
    app/AnnotationDialogsTest.cpp
    app/AppTestMain.cpp
    app/AutostartSettingTest.cpp
    app/CaptionRenderingTest.cpp
    app/CaptureBackendsTest.cpp
    app/CaptureFeedbackTest.cpp
    app/CommandLineTest.cpp
    app/CVistrelAppTest.cpp
    app/DialogsTest.cpp
    app/FileDialogDriver.h
    app/FileDialogsTest.cpp
    app/HistoryWindowTest.cpp
    app/HotkeysUiTest.cpp
    app/ImageViewTest.cpp
    app/MainFrameTest.cpp
    app/MarkToolSettingsTest.cpp
    app/ModalDriver.h
    app/PanelTestDocument.h
    app/PendingWritesTest.cpp
    app/RecentFileListTest.cpp
    app/SettingsPanelTest.cpp
    app/TextFitTest.cpp
    app/TextReadingDialogsTest.cpp
    app/ViewTestDocument.h
    app/XcbScreenSourceTest.cpp)
  set_target_properties(app_tests PROPERTIES AUTOMOC ON)
  target_link_libraries(app_tests PRIVATE grabora_app grabora_test_support grabora_warnings Qt6::Test GTest::gtest)
  add_dependencies(app_tests grabora_translations)
  gtest_discover_tests(app_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "app")
endif()

# The desktop portal clients against a fake portal on a private session bus.
if(TARGET grabora_app)
  add_executable(portal_tests portal/PortalTestMain.cpp portal/PortalScreenshotTest.cpp
    portal/PortalGlobalShortcutsTest.cpp portal/DesktopShortcutBindingTest.cpp portal/PortalRegistryTest.cpp portal/PortalRefusalTest.cpp
    portal/FakePortal.h)
  target_link_libraries(portal_tests PRIVATE grabora_app grabora_test_support grabora_warnings Qt6::Test GTest::gtest)
  add_test(NAME portal_tests COMMAND dbus-run-session -- $<TARGET_FILE:portal_tests>)
  set_tests_properties(portal_tests PROPERTIES LABELS "app;portal" TIMEOUT 120 SKIP_RETURN_CODE 77
    # The full stack of each allocation (Qt's libraries keep no frame pointers), for the suppression.
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/portal/lsan.supp;ASAN_OPTIONS=fast_unwind_on_malloc=0")
endif()

# The text recognition module as the programs load it, reading text that Qt draws (offscreen).
if(TARGET grabora_ocr_module AND TARGET grabora_platform)
  add_executable(ocr_module_tests ocr/RecognitionTest.cpp)
  target_link_libraries(ocr_module_tests PRIVATE grabora_platform grabora_test_support grabora_warnings GTest::gtest)
  add_dependencies(ocr_module_tests grabora_ocr_module grabora_text_module)
  target_compile_definitions(ocr_module_tests PRIVATE GRABORA_TEXT_MODULE_NAME="${GRABORA_TEXT_MODULE_FILE}")
  gtest_discover_tests(ocr_module_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "app;ocr")
endif()
