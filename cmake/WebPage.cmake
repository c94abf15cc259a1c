# The page around the browser build's canvas (web/, README "Play in a
# browser"): the shell page, the exports its script calls, the manifest's
# icons drawn by tools/icon, and the service worker stamped with this build's
# version. Called by the browser build once the site target exists.

function(fight_web_page)
  find_program(FIGHT_PYTHON3 python3 REQUIRED)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(page ${CMAKE_SOURCE_DIR}/web)
  target_link_options(fightgame_site PRIVATE
    --shell-file ${page}/index.html
    # page.js mounts the data folder from IndexedDB before main and calls the
    # host's fight_* functions (src/desktop/web/BrowserPage.h).
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']")
  set_property(TARGET fightgame_site APPEND PROPERTY LINK_DEPENDS ${page}/index.html)

  # The manifest's icons, drawn at the sizes an installed page asks for.
  set(icons ${CMAKE_BINARY_DIR}/web-icons)
  set(icon_files ${icons}/192x192/apps/fightgame.png ${icons}/512x512/apps/fightgame.png)
  add_custom_command(OUTPUT ${icon_files}
    COMMAND make_icon ${icons} 192 512
    DEPENDS make_icon
    COMMENT "Drawing the web page's icons"
    VERBATIM)

  file(GLOB page_files CONFIGURE_DEPENDS ${page}/*)
  add_custom_command(OUTPUT ${site}/sw.js
    COMMAND ${FIGHT_PYTHON3} ${page}/stage_site.py ${site} ${icons}
    DEPENDS fightgame_site ${page_files} ${icon_files}
    COMMENT "Putting the page, its manifest, icons and service worker into ${site}"
    VERBATIM)
  add_custom_target(site_page ALL DEPENDS ${site}/sw.js)
endfunction()
