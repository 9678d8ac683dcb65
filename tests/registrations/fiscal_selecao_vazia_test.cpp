// Lookups whose "nothing chosen" is -1 (code 0 being a real row): choosing on an empty list
// must hand back nothing, never the code 0.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

class SelecaoVaziaTest : public test::CadastroTest {};

struct ListaMenosUm {
    const char* tela;
    const char* tabela;
};
const ListaMenosUm kListasMenosUm[] = {
    {"situacao_documento_fiscal", "CAD_SITUACAO_DOCUMENTO_FISCAL"},
    {"indicador_tipo_frete", "CAD_INDICADOR_TIPO_FRETE"},
    {"modalidade_frete", "CAD_MODALIDADE_FRETE"},
    {"indicador_tipo_pagamento", "CAD_INDICADOR_TIPO_PAGAMENTO"},
    {"indicador_forma_pagamento", "CAD_INDICADOR_FORMA_PAGAMENTO"},
};

TEST_F(SelecaoVaziaTest, SelectingOnAnEmptyListChoosesNothing) {
    for (const ListaMenosUm& c : kListasMenosUm) {
        SCOPED_TRACE(c.tela);
        // Every row inactive: the list opens empty, code 0 still stored.
        executa(std::string("UPDATE ") + c.tabela + " SET INATIVO = '2'");
        texto_retorno.clear();
        codigo_retorno = -1;
        auto l = abre(QStringLiteral("frmcons_") + QLatin1String(c.tela));
        Driver dl(l.get());
        ASSERT_TRUE(test::linhasGrade(l.get()).isEmpty());
        dl.clica(QStringLiteral("btnselecionar"));
        EXPECT_EQ(codigo_retorno, -1);
    }
}

// From the menu the registration window opens on its lookup: an empty choice closes it
// instead of loading the hidden row 0.
TEST_F(SelecaoVaziaTest, AnEmptyChoiceFromTheMenuLoadsNoRow) {
    executa("UPDATE CAD_SITUACAO_DOCUMENTO_FISCAL SET INATIVO = '2'");
    mostra_botao_novo_consulta = true;
    auto j = abre(QStringLiteral("frmcad_situacao_documento_fiscal"));
    const QStringList vistas = test::comJanelas([&] { j->show(); },
                                                {[](Driver& l) { l.clica(QStringLiteral("btnselecionar")); }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_situacao_documento_fiscal")});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtdescricao"))->text(), QString());
}

}  // namespace
}  // namespace zx
