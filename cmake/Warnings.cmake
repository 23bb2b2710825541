# One place for the compiler flags that every target of ours shares.
if(OQ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(oq_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                          -Wold-style-cast -Wcast-align -Woverloaded-virtual)
  if(OQ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
