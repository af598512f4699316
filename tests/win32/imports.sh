#!/bin/sh
# imports.sh OBJDUMP PROGRAM...: each program is linked statically, so it
# imports no DLL but Windows' own (none of mingw-w64's libstdc++, libgcc
# or winpthread, which would have to be shipped beside it).
objdump=$1
shift
allowed="kernel32 user32 gdi32 msvcrt ole32 shell32 windowscodecs dwmapi"
allowed="$allowed winmm xaudio2_8"
failed=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p')
  [ -n "$dlls" ] || { echo "FAIL: $program: no imports read"; failed=1; }
  for dll in $dlls; do
    name=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
    case " $allowed " in
      *" $name "*) ;;
      *) echo "FAIL: $program imports $dll"; failed=1 ;;
    esac
  done
  echo "$program:" $dlls
done
exit $failed
