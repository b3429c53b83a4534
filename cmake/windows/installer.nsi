; The setup program of Cadenzo for 64-bit Windows, in the user's language:
; Simplified Chinese on a Chinese Windows, English elsewhere. It installs for
; all users, offers the folder it installed into before, removes the version
; before only once the user has confirmed, and touches nothing while a
; program of Cadenzo runs. The files the user keeps in the folder (the singer
; index, exports) stay through an upgrade and an uninstall.
;
; makensis defines, given by cmake/windows/make_packages.cmake:
;   VERSION      the version, three numbers
;   OUTFILE      the setup program to write
;   ICON         the program's icon
;   LICENSE      the licence the licence page shows
;   FILES        a script of File commands for the staged program
;   UNFILES      a script of Delete and RMDir commands for the same files
;   SIZE_KB      the size of the staged program, for the list of programs

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Cadenzo"
; Where the setup program of version 0.1.0 kept the folder it installed into.
!define FIRST_VERSION_KEY "Software\The Cadenzo developers\Cadenzo"
; The named mutex each program of Cadenzo holds while it runs.
!define RUNNING_MARK "CadenzoProgramRunning"
; The mark by which an installed copy knows to work in Documents\Cadenzo.
!define INSTALLED_MARK "installed-by-setup.txt"

Name "Cadenzo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Cadenzo"
; An upgrade goes where the version before is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Cadenzo ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartCadenzo)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartCadenzo
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(OpenWorkFolder)"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION OpenWorkFolder
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one a user of any other language gets.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString StartCadenzo ${LANG_ENGLISH} "Start Cadenzo"
LangString StartCadenzo ${LANG_SIMPCHINESE} "运行 Cadenzo"
LangString OpenWorkFolder ${LANG_ENGLISH} \
  "Open the folder of the singer index and the exports (Documents\Cadenzo)"
LangString OpenWorkFolder ${LANG_SIMPCHINESE} "打开存放歌手ID.txt和导出文件的文件夹（文档\Cadenzo）"
LangString ProgramShortcut ${LANG_ENGLISH} "Cadenzo"
LangString ProgramShortcut ${LANG_SIMPCHINESE} "Cadenzo音乐地址获取器"
LangString SiteShortcut ${LANG_ENGLISH} "Cadenzo demo site"
LangString SiteShortcut ${LANG_SIMPCHINESE} "Cadenzo 演示站点"
LangString StillRunning ${LANG_ENGLISH} \
  "Cadenzo is running. Close it first (its icon may be in the notification area, \
and the demo site in a console window), then choose Retry."
LangString StillRunning ${LANG_SIMPCHINESE} \
  "Cadenzo 正在运行。请先关闭它（它的图标可能在任务栏通知区域里，演示站点在一个命令行窗口里），然后点击“重试”。"
LangString OldVersionStays ${LANG_ENGLISH} \
  "The version installed before could not be removed from $R1. Nothing was changed."
LangString OldVersionStays ${LANG_SIMPCHINESE} "无法卸载 $R1 里已安装的旧版本。没有做任何更改。"
LangString SetupDescription ${LANG_ENGLISH} "Cadenzo setup"
LangString SetupDescription ${LANG_SIMPCHINESE} "Cadenzo 安装程序"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
!macro VersionKeys LANGUAGE
  VIAddVersionKey /LANG=${LANGUAGE} "ProductName" "Cadenzo"
  VIAddVersionKey /LANG=${LANGUAGE} "CompanyName" "The Cadenzo developers"
  VIAddVersionKey /LANG=${LANGUAGE} "FileDescription" "$(SetupDescription)"
  VIAddVersionKey /LANG=${LANGUAGE} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "LegalCopyright" "GPL-3.0-or-later"
!macroend
!insertmacro VersionKeys ${LANG_ENGLISH}
!insertmacro VersionKeys ${LANG_SIMPCHINESE}

; Whether a program of Cadenzo runs, in this session or another user's: its
; mutex opens, or exists and is not ours to open. Leaves 1 or 0 on the stack.
!macro RunningCheck UN
Function ${UN}CadenzoRuns
  Push $0
  Push $1
  Push $2
  StrCpy $2 0
  ${ForEach} $R9 0 1 + 1
    ${If} $R9 = 0
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${RUNNING_MARK}") p.r0 ?e'
    ${Else}
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\${RUNNING_MARK}") p.r0 ?e'
    ${EndIf}
    Pop $1
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $2 1
    ${ElseIf} $1 = 5
      StrCpy $2 1
    ${EndIf}
  ${Next}
  StrCpy $R9 $2
  Pop $2
  Pop $1
  Pop $0
  Push $R9
FunctionEnd

; Waits until no program of Cadenzo runs: the user closes it and retries, or
; cancels. A silent run cannot ask, so it ends with status 2, changing nothing.
Function ${UN}WaitUntilClosed
  ${Do}
    Call ${UN}CadenzoRuns
    Pop $0
    ${IfThen} $0 = 0 ${|} ${ExitDo} ${|}
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" IDCANCEL`
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro RunningCheck ""
!insertmacro RunningCheck "un."

Var ShortcutFolder

Function .onInit
  SetShellVarContext all
  ; Version 0.1.0 did not record the folder where InstallDirRegKey looks.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $1 HKLM "${FIRST_VERSION_KEY}" ""
  ${If} $0 == ""
  ${AndIf} $1 != ""
  ${AndIf} $INSTDIR == "$PROGRAMFILES64\Cadenzo"
    StrCpy $INSTDIR $1
  ${EndIf}
  Call WaitUntilClosed
FunctionEnd

; Runs first, once the user has confirmed: the version installed before is
; uninstalled where it is, by its own uninstaller, which leaves the user's
; files. The uninstaller runs in place (_?=) so that it can be waited for, and
; is removed afterwards.
Section "-RemoveVersionBefore"
  Call WaitUntilClosed
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "UninstallString"
  ${If} $R0 != ""
    ; The command may be quoted.
    StrCpy $0 $R0 1
    ${If} $0 == '"'
      StrCpy $R0 $R0 "" 1
      StrCpy $R0 $R0 -1
    ${EndIf}
    ${GetParent} $R0 $R1
    ${If} ${FileExists} $R0
      ClearErrors
      ExecWait '"$R0" /S _?=$R1' $0
      ${If} ${Errors}
      ${OrIf} $0 <> 0
        MessageBox MB_OK|MB_ICONSTOP "$(OldVersionStays)" /SD IDOK
        SetErrorLevel 3
        Quit
      ${EndIf}
      Delete $R0
      RMDir $R1
    ${EndIf}
  ${EndIf}
SectionEnd

Section "-Install"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  FileOpen $0 "$INSTDIR\${INSTALLED_MARK}" w
  FileWrite $0 "This copy of Cadenzo was installed by its setup program. It reads the singer$\r$\n"
  FileWrite $0 "index and saves its exports in the user's Documents\Cadenzo.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  StrCpy $ShortcutFolder "$SMPROGRAMS"
  CreateShortCut "$ShortcutFolder\$(ProgramShortcut).lnk" "$INSTDIR\cadenzo.exe"
  CreateShortCut "$ShortcutFolder\$(SiteShortcut).lnk" "$INSTDIR\cadenzo-site.exe" \
    "--index-for-program" "$INSTDIR\cadenzo.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Cadenzo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Cadenzo developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\cadenzo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The shortcuts' names are in the language of the install; the uninstaller
  ; may run in another.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "ProgramShortcut" "$ShortcutFolder\$(ProgramShortcut).lnk"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "SiteShortcut" "$ShortcutFolder\$(SiteShortcut).lnk"
SectionEnd

; Started as the user who logged on, not with the setup program's rights.
Function StartCadenzo
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\cadenzo.exe"'
FunctionEnd

Function OpenWorkFolder
  SetShellVarContext current
  CreateDirectory "$DOCUMENTS\Cadenzo"
  ExecShell "open" "$DOCUMENTS\Cadenzo"
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
  Call un.WaitUntilClosed
FunctionEnd

Section "Uninstall"
  Call un.WaitUntilClosed
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "ProgramShortcut"
  ${IfThen} $0 != "" ${|} Delete $0 ${|}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "SiteShortcut"
  ${IfThen} $0 != "" ${|} Delete $0 ${|}
  !include "${UNFILES}"
  Delete "$INSTDIR\${INSTALLED_MARK}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
