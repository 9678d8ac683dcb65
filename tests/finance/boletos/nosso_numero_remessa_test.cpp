// Every CNAB 400 writer keeps the whole own number in its field or refuses the title: two
// titles whose own numbers fill the field and differ in their leading digit give two records the
// independent reader tells apart, and one digit more refuses the title, naming it, with no file
// left behind. Cut on the left, two titles would give one record and the bank settle the wrong one.

#include "nosso_numero_remessa_teste.h"

namespace zx::test {
namespace {

struct CasoRemessa {
    const char* banco;
    const char* variante;  // the account's layout (TipoLayout), where the bank has several
    int largura;           // the own number's field in the detail record
};

const CasoRemessa kCasos[] = {
    {"033", "", 8}, {"291", "", 8}, {"320", "", 8}, {"409", "", 11},
    {"085", "CECRED", 16}, {"275", "", 7}, {"479", "", 9}, {"104", "SIGCB", 10},
};

TEST(NossoNumeroRemessa400, CadaEscritorGuardaONumeroInteiroOuRecusaOTitulo) {
    for (const CasoRemessa& c : kCasos) {
        SCOPED_TRACE(c.banco);
        confere_nosso_numero_inteiro(c.banco, c.variante, c.largura);
    }
}

}  // namespace
}  // namespace zx::test
