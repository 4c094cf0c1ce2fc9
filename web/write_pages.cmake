# Writes the site's index, its player page and each cartoon's own player page
# from the templates in TEMPLATES (index.html, player.html), each with the
# preview card a shared link shows (Open Graph and Twitter card tags: title,
# description, poster):
#
#   SITE/index.html, SITE/player.html   the collection's card, with the first
#                                       cartoon's poster; the player plays the
#                                       cartoon its address names (?cartoon=NAME)
#   SITE/NAME.html                      the player of NAME, with its card
#
#   cmake -DNAMES=villages,river,... -DSITE_URL=https://host/path/ or empty -DTEMPLATES=... -DSITE=... -P write_pages.cmake
#
# A template names the card's place @PREVIEW@, and the player's @PAGE_TITLE@,
# @PAGE_CARTOON@ (the cartoon's name, empty on player.html) and
# @TEXTS_NOTE@ (what the cartoon's texts say, in English: the note of
# programs/NAME/subtitles.txt, empty on player.html). Links in the
# cards are relative without SITE_URL; crawlers that need them whole get them
# with it.
include(${CMAKE_CURRENT_LIST_DIR}/../programs/cartoon_list.cmake)
# Sets CARTOON_TITLE_N and CARTOON_DESCRIPTION_N for each name N.
read_cartoon_list(all_names)
string(REPLACE "," ";" names "${NAMES}")

set(SITE_NAME "Cartoons")
set(SITE_DESCRIPTION "Short animated cartoons from the early-nineties PC, played by an emulated PC of the period in your browser, with the speaker's sound.")

function(html_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The card's tags into PREVIEW: TITLE, DESCRIPTION, the poster IMAGE and
# what it shows (ALT), and the page's own address PAGE, all site-relative.
function(preview title description image alt page)
  foreach(part title description alt)
    html_text("${${part}}" ${part})
  endforeach()
  set(tags
    "<meta name=\"description\" content=\"${description}\">"
    "<meta property=\"og:type\" content=\"website\">"
    "<meta property=\"og:site_name\" content=\"${SITE_NAME}\">"
    "<meta property=\"og:title\" content=\"${title}\">"
    "<meta property=\"og:description\" content=\"${description}\">"
    "<meta property=\"og:image\" content=\"${SITE_URL}${image}\">"
    "<meta property=\"og:image:alt\" content=\"${alt}\">")
  if(NOT SITE_URL STREQUAL "")
    list(APPEND tags "<meta property=\"og:url\" content=\"${SITE_URL}${page}\">")
  endif()
  list(APPEND tags
    "<meta name=\"twitter:card\" content=\"summary_large_image\">"
    "<meta name=\"twitter:title\" content=\"${title}\">"
    "<meta name=\"twitter:description\" content=\"${description}\">"
    "<meta name=\"twitter:image\" content=\"${SITE_URL}${image}\">"
    "<meta name=\"twitter:image:alt\" content=\"${alt}\">")
  list(JOIN tags "\n  " joined)
  set(PREVIEW "${joined}" PARENT_SCOPE)
endfunction()

# The note of what NAME's texts say (programs/NAME/subtitles.txt, its \" and
# \\ read), as HTML text into OUT; empty without one.
function(texts_note name out)
  set(note "")
  set(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../programs/${name}/subtitles.txt)
  if(EXISTS ${table})
    file(READ ${table} text)
    if(text MATCHES "(^|\n)note +\"(([^\"\\\n]|\\\\.)*)\"")
      string(REGEX REPLACE "\\\\(.)" "\\1" note "${CMAKE_MATCH_2}")
      html_text("What it says: ${note}" note)
    endif()
  endif()
  set(${out} "${note}" PARENT_SCOPE)
endfunction()

# A description of the list (lower case, no full stop) as a sentence.
function(sentence text out)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}." PARENT_SCOPE)
endfunction()

# Writes the template NAME with the variables in scope to OUT (always, so
# that the build sees it made).
function(write_page template out)
  file(READ ${TEMPLATES}/${template} text)
  string(CONFIGURE "${text}" text @ONLY)
  file(WRITE ${out} "${text}")
endfunction()

list(GET names 0 first_cartoon)
preview("${SITE_NAME}" "${SITE_DESCRIPTION}" "posters/${first_cartoon}.png"
  "${CARTOON_TITLE_${first_cartoon}}, one of the cartoons" "")
write_page(index.html ${SITE}/index.html)
set(PAGE_TITLE "${SITE_NAME}")
set(PAGE_CARTOON "")
set(TEXTS_NOTE "")
write_page(player.html ${SITE}/player.html)

foreach(name IN LISTS names)
  set(title "${CARTOON_TITLE_${name}}")
  sentence("${CARTOON_DESCRIPTION_${name}}" description)
  preview("${title}" "${description}" "posters/${name}.png" "A picture of ${title}" "${name}.html")
  html_text("${title} — ${SITE_NAME}" PAGE_TITLE)
  set(PAGE_CARTOON ${name})
  texts_note(${name} TEXTS_NOTE)
  write_page(player.html ${SITE}/${name}.html)
endforeach()
