// The CNAB 400 writers of banks 021, 237, 341, 353, 389 and 422 keep the whole own number in their
// detail or refuse the title: cut to the field, two titles would carry one number and the bank
// would settle the wrong one.

#include "nosso_numero_remessa_teste.h"

namespace zx::test {
namespace {

TEST(NossoNumeroRemessa400Bancos, WholeOwnNumberOrTheTitleRefused) {
    const std::pair<const char*, int> bancos[] = {
        {"021", 8}, {"237", 11}, {"341", 8}, {"353", 8}, {"389", 10}, {"422", 9}};
    for (const auto& [banco, largura] : bancos) {
        SCOPED_TRACE(banco);
        confere_nosso_numero_inteiro(banco, "", largura);
    }
}

}  // namespace
}  // namespace zx::test
