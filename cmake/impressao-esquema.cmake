# Writes the fingerprint of the code that makes a new installation's databases: the digest of
# every source the schema, the update steps and the server functions come from. A new-installation
# folder made by one build serves only a program carrying the same fingerprint.
#   cmake -DLISTA=<file of paths> -DRAIZ=<source dir> -DSAIDA=<.cpp> -P impressao-esquema.cmake
file(STRINGS ${LISTA} arquivos)
list(SORT arquivos)
set(todos "")
foreach(a IN LISTS arquivos)
    file(SHA256 ${a} h)
    file(RELATIVE_PATH r ${RAIZ} ${a})
    string(APPEND todos "${r} ${h}\n")
endforeach()
string(SHA256 impressao "${todos}")
set(texto "namespace zx::instalacao {\nextern const char kImpressaoEsquema[] = \"${impressao}\";\n}\n")
file(WRITE ${SAIDA} "${texto}")
