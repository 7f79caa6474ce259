# cmake -DHELP=Resources/help -P HelpContentsCheck.cmake
# The help viewer reads the contents file in the code page of the project's
# language and decodes no character references there, so the Chinese names
# stand in Big5 bytes under the language 0x404 (Chinese, Taiwan).
file(READ "${HELP}/ZVR8.hhp" project)
if(NOT project MATCHES "\nLanguage=0x404 ")
  message(FATAL_ERROR "ZVR8.hhp does not declare the language 0x404, whose code page 950 the contents are in")
endif()
file(READ "${HELP}/toc.hhc" contents)
if(contents MATCHES "&#")
  message(FATAL_ERROR "toc.hhc holds character references, which the viewer shows as they are")
endif()
file(READ "${HELP}/toc.hhc" bytes HEX)
# "繁體中文" in code page 950.
if(NOT bytes MATCHES "c163c5e9a4a4a4e5")
  message(FATAL_ERROR "toc.hhc does not name the Chinese book in code page 950")
endif()
