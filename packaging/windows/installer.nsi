; The Windows installer (64-bit), built by scripts/package.sh with makensis from a copy of this
; file in the staging folder:
;   makensis -DVERSION=1.0.1 -DOUTFILE=SETUP.exe STAGE/installer.nsi
; STAGE holds the staged files in the folders they install to (program, vst3, vst2,
; vst3-presets), files.nsh and unfiles.nsh (the lists of what is installed and removed, written
; from those folders by tools/package/nsis-file-lists.py), icon.ico and COPYRIGHT.txt.
;
; The plug-ins go where Windows hosts look: the VST3 into Common Files\VST3, its factory presets
; into the shared VST3 Presets folder, the VST 2 into a folder of the user's choosing (default
; Program Files\VSTPlugins; /VST2DIR=FOLDER for a silent install). The Standalone, the
; renderer, the manual and the factory presets go to Program Files\Sorvan\Wendrel QT2090 (/D=
; chooses another), which the registry names for the plug-in. The uninstaller removes exactly
; the files the installer wrote, then the folders that are left empty: the presets a user saved
; (in Documents\Sorvan\Presets\WendrelQT2090) are never touched.

Unicode true
; makensis warns of any installer named "...setup.exe" that Windows' installer detection may
; treat it specially; this one declares its execution level in its manifest, which turns that off.
!pragma warning disable 9000
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "Wendrel QT2090"
!define COMPANY "Sorvan"
!define PRODUCT_KEY "Software\${COMPANY}\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\WendrelQT2090"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"
BrandingText "${COMPANY} ${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${COMPANY}"

Var Vst2Dir
Var StartMenuFolder

!define MUI_ICON "icon.ico"
!define MUI_UNICON "icon.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "COPYRIGHT.txt"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "VST 2 plug-in folder"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder your host scans for VST 2 plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "The VST 2 edition of ${PRODUCT} (WendrelQT2090.dll) is installed into this folder. The VST3 edition goes to the shared VST3 folder, where every VST3 host finds it."
!define MUI_DIRECTORYPAGE_VARIABLE $Vst2Dir
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_STARTMENUPAGE_DEFAULTFOLDER "${COMPANY}"
!define MUI_STARTMENUPAGE_REGISTRY_ROOT HKLM
!define MUI_STARTMENUPAGE_REGISTRY_KEY "${PRODUCT_KEY}"
!define MUI_STARTMENUPAGE_REGISTRY_VALUENAME "StartMenuFolder"
!insertmacro MUI_PAGE_STARTMENU Application $StartMenuFolder
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ; An earlier installation's VST 2 folder, else the usual one; /VST2DIR= on the command line wins.
    ReadRegStr $Vst2Dir HKLM "${PRODUCT_KEY}" "Vst2Dir"
    ${If} $Vst2Dir == ""
        StrCpy $Vst2Dir "$PROGRAMFILES64\VSTPlugins"
    ${EndIf}
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/VST2DIR=" $R1
    ${IfNot} ${Errors}
        StrCpy $Vst2Dir $R1
    ${EndIf}
    StrCpy $StartMenuFolder "${COMPANY}"
FunctionEnd

Section "Install"
    SetRegView 64
    SetShellVarContext all
    !include "files.nsh"

    WriteUninstaller "$INSTDIR\Uninstall.exe"

    !insertmacro MUI_STARTMENU_WRITE_BEGIN Application
        CreateDirectory "$SMPROGRAMS\$StartMenuFolder"
        CreateShortCut "$SMPROGRAMS\$StartMenuFolder\${PRODUCT}.lnk" "$INSTDIR\WendrelQT2090.exe"
        CreateShortCut "$SMPROGRAMS\$StartMenuFolder\${PRODUCT} Manual.lnk" "$INSTDIR\WendrelQT2090 Manual.pdf"
        CreateShortCut "$SMPROGRAMS\$StartMenuFolder\Uninstall ${PRODUCT}.lnk" "$INSTDIR\Uninstall.exe"
    !insertmacro MUI_STARTMENU_WRITE_END

    WriteRegStr HKLM "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${PRODUCT_KEY}" "Vst2Dir" "$Vst2Dir"
    WriteRegStr HKLM "${PRODUCT_KEY}" "Version" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\WendrelQT2090.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    ReadRegStr $Vst2Dir HKLM "${PRODUCT_KEY}" "Vst2Dir"
    ReadRegStr $StartMenuFolder HKLM "${PRODUCT_KEY}" "StartMenuFolder"
FunctionEnd

Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    !include "unfiles.nsh"

    ${If} $StartMenuFolder != ""
        Delete "$SMPROGRAMS\$StartMenuFolder\${PRODUCT}.lnk"
        Delete "$SMPROGRAMS\$StartMenuFolder\${PRODUCT} Manual.lnk"
        Delete "$SMPROGRAMS\$StartMenuFolder\Uninstall ${PRODUCT}.lnk"
        RMDir "$SMPROGRAMS\$StartMenuFolder"
    ${EndIf}

    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$INSTDIR\.."  ; the company's folder, when nothing else of it is left

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${PRODUCT_KEY}"
    DeleteRegKey /ifempty HKLM "Software\${COMPANY}"
SectionEnd
