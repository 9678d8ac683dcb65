// The state-registration check library, loaded by name beside the program.

#include "platform/os/biblioteca_fornecedor.h"
#include "registrations/pessoa/biblioteca_ie.h"

#include <gtest/gtest.h>

namespace zx::pessoa_ie_teste {

// Loads the state-registration library at run time, resolves its check routine by name and puts
// each row of a table through it twice: by the raw C routine and by the function that takes
// QStrings. Both must give the same verdict. The ASSERTs end the test early, because the later
// lines call through the resolved pointer.
TEST(PessoaBibliotecaIe, TheLibraryJudgesNumbersOfSeveralStates) {
    os::BibliotecaFornecedor b;
    ASSERT_TRUE(b.carrega(pessoa::caminho_biblioteca_ie())) << b.erro().toStdString();
    using Consiste = int(const char*, const char*);
    auto* rotina = b.rotina_de<Consiste>("ConsisteInscricaoEstadual");
    ASSERT_NE(rotina, nullptr);
    // The states' own published examples, and each with its last digit changed.
    const struct {
        const char* uf;
        const char* ie;
        bool valida;
    } casos[] = {
        {"SP", "110.042.490.114", true}, {"SP", "110.042.490.115", false},
        {"MG", "062.307.904/0081", true}, {"MG", "062.307.904/0082", false},
        {"RS", "224/3658792", true},      {"RS", "224/3658793", false},
        {"PR", "123.45678-50", true},     {"PR", "123.45678-51", false},
        {"SC", "251.040.852", true},      {"SC", "251.040.853", false},
        {"GO", "10.987.654-7", true},     {"GO", "10.987.654-8", false},
        {"pr", "1234567850", true},       {"XX", "1234567850", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ie);
        EXPECT_EQ(rotina(c.ie, c.uf), c.valida ? 0 : 1);
        EXPECT_EQ(pessoa::valida_inscricao_estadual_biblioteca(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)),
                  c.valida);
    }
    EXPECT_EQ(rotina(nullptr, "SP"), -1);
}

}  // namespace zx::pessoa_ie_teste
