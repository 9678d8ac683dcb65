#include "app/udm.h"
#include "cenario/estacao_gerente.h"
#include "support/janela_teste.h"

namespace zx::test::cenario {

void semeiaGerente() {
    for (const char* tela : kRelatoriosGerente) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
    dm->Firebird.execute("UPDATE CAD_EMPRESA SET TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' WHERE CADASTRO = 1");
    // The shared products are on sale: the stock report lists the active ones.
    dm->Firebird.execute("UPDATE CAD_PRODUTO SET INATIVO = '1' WHERE EMPRESA = 1 AND INATIVO IS NULL");
}

}  // namespace zx::test::cenario
