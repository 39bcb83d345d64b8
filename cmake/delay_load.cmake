# Delay-load import libraries: a system library named here is loaded when one
# of its functions is first called, not when the program starts.
#
# tessaly_delay_load(<target> <dll> <function> <bytes> [<function> <bytes> ...]
#                    [DLL <dll> <function> <bytes> ...])
# gives <target> a delay-load import library of each <dll> with the functions
# named (the name, and the bytes of its arguments for the 32-bit calling
# convention; "-" for a function of the C calling convention, whose name is not
# decorated). A function of that library missing here is still imported the
# ordinary way. The libraries are returned in <target>_DELAY_LIBS: link them
# after every library that calls them and before the ordinary import libraries.
include(${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake)

string(REGEX REPLACE "g\\+\\+[^/]*$" "dlltool" tessaly_dlltool "${CMAKE_CXX_COMPILER}")

function(tessaly_delay_load target)
  set(libs)
  set(keep)
  set(dll)
  set(entries)
  # A trailing DLL marker closes the last library's list.
  foreach(arg IN LISTS ARGN ITEMS DLL)
    if(arg STREQUAL "DLL")
      if(dll)
        set(def "LIBRARY ${dll}.dll\nEXPORTS\n")
        while(entries)
          list(POP_FRONT entries name bytes)
          if(TESSALY_BITS EQUAL 32 AND NOT bytes STREQUAL "-")
            string(APPEND def "${name}@${bytes}\n")
            list(APPEND keep "-Wl,-u,_${name}@${bytes}")
          else()
            string(APPEND def "${name}\n")
            if(TESSALY_BITS EQUAL 32)
              list(APPEND keep "-Wl,-u,_${name}")
            endif()
          endif()
        endwhile()
        set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_${dll}_delay)
        tessaly_write_if_changed(${base}.def "${def}")
        add_custom_command(OUTPUT ${base}.a
          COMMAND ${tessaly_dlltool} -k --def ${base}.def --dllname ${dll}.dll --output-delaylib ${base}.a
          DEPENDS ${base}.def)
        list(APPEND libs ${base}.a)
      endif()
      set(dll)
      set(entries)
    elseif(NOT dll)
      set(dll ${arg})
    else()
      list(APPEND entries ${arg})
    endif()
  endforeach()
  # The 32-bit linker leaves out the code of an import library member whose own
  # symbol nothing names, keeping only its slot: the code that calls through the
  # slot is then linked, but not the loading code the slot starts out pointing
  # at, and the slot holds 0. Naming every function's symbol keeps that code.
  if(keep)
    target_link_options(${target} PRIVATE ${keep})
  endif()
  add_custom_target(${target}_delay_libs DEPENDS ${libs})
  add_dependencies(${target} ${target}_delay_libs)
  set(${target}_DELAY_LIBS ${libs} PARENT_SCOPE)
endfunction()

# The picture codec functions the programs call, for both of them.
set(TESSALY_DELAY_GDIPLUS
  gdiplus GdipAlloc 4 GdipBitmapGetPixel 16 GdipBitmapLockBits 20 GdipBitmapUnlockBits 8 GdipCloneImage 8
  GdipCreateBitmapFromHBITMAP 12 GdipCreateBitmapFromScan0 24 GdipCreateBitmapFromStream 8
  GdipDeleteGraphics 4 GdipDisposeImage 4 GdipDrawImageRectI 24 GdipFree 4 GdipGetImageEncoders 12
  GdipGetImageEncodersSize 8 GdipGetImageGraphicsContext 8 GdipGetImageHeight 8 GdipGetImagePixelFormat 8
  GdipGetImageWidth 8 GdipImageRotateFlip 8 GdipSaveImageToFile 16 GdipSaveImageToStream 16
  GdiplusShutdown 4 GdiplusStartup 12)
