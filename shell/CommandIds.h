#pragma once
// Command ids of the menus, the toolbar, the tray menu and the accelerators. The numbers are
// fixed: the single-instance hand-over sends one of them to the running program.

namespace CommandId {

// File
inline constexpr int OpenImage = 32790;
inline constexpr int SaveAs = 57604;
inline constexpr int LoadMarks = 32801;
inline constexpr int SaveMarks = 32802;
inline constexpr int Print = 57607;
inline constexpr int PrintDirect = 57608;
inline constexpr int PrintPreview = 57609;
inline constexpr int PrintSetup = 57606;
inline constexpr int RecentFile = 57616;
inline constexpr int CaptureHistory = 32810;
inline constexpr int ClearCaptureHistory = 32811;
inline constexpr int Exit = 32779;

// Edit
inline constexpr int Copy = 57634;
inline constexpr int Paste = 57637;
inline constexpr int Cut = 57635;
inline constexpr int Undo = 57643;
inline constexpr int UndoStamp = 32791;  // undoes the last edit of any kind
inline constexpr int Redo = 32800;
inline constexpr int AddPreset = 32793;
inline constexpr int DeletePreset = 32794;

// View
inline constexpr int ToggleToolbar = 59392;
inline constexpr int ToggleStatusBar = 59393;

// Capture
inline constexpr int CaptureRegion = 32771;
inline constexpr int CaptureRegionMagnified = 32788;
inline constexpr int CaptureWindow = 32772;
inline constexpr int CaptureScreen = 32775;
inline constexpr int RepeatCapture = 32777;

// Tools
inline constexpr int CropCapture = 32795;
inline constexpr int AddStamp = 32783;
inline constexpr int AddCaption = 32785;
inline constexpr int ClearStamps = 32784;
inline constexpr int CopyText = 32820;
inline constexpr int CopyTextFromArea = 32821;
inline constexpr int RedactText = 32822;
inline constexpr int PinToScreen = 32830;

// Settings
inline constexpr int Hotkeys = 32782;
inline constexpr int AdvancedSettings = 1022;
inline constexpr int ResetDefaults = 32787;

// Help
inline constexpr int About = 57664;

// Tray and window
inline constexpr int RestoreWindow = 32780;
inline constexpr int TrayExit = 32781;
inline constexpr int NextPane = 57680;
inline constexpr int PreviousPane = 57681;

}  // namespace CommandId
