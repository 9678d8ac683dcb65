// The NF-e freight modality and payment form windows: F3 in the SPED link on a loaded row, and a
// typed code that is not there.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

class IndicadorNfeSpedTest : public test::CadastroTest {};

struct CasoIndicadorNfe {
    const char* tela;
    const char* titulo;
    const char* edit;   // the link to the SPED indicator
    const char* caixa;  // its description box
    const char* tela_sped;
    const char* proposto_sped;  // the code the SPED registration proposes
};
const CasoIndicadorNfe kIndicadoresNfe[] = {
    {"frmcad_modalidade_frete", "Cadastro da Modalidade do Frete da NFe", "edtindicador_tipo_frete",
     "edtdescricao_indicador_tipo_frete", "frmcad_indicador_tipo_frete", "10"},
    {"frmcad_indicador_forma_pagamento", "Cadastro do Indicador da Forma de Pagamento da NFe",
     "edtindicador_tipo_pagamento", "edtdescricao_indicador_tipo_pagamento", "frmcad_indicador_tipo_pagamento",
     "10"},
};

// F3 works on a locked row too; the window gets its own caption and screen back, the link is not
// filled by itself and the row stays as it was loaded.
TEST_F(IndicadorNfeSpedTest, F3InTheLinkOpensTheSpedRegistrationOnANewRowAndGivesTheWindowBack) {
    for (const CasoIndicadorNfe& c : kIndicadoresNfe) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
        ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        const QString link = d.texto(QString::fromLatin1(c.edit));
        const QString caixa = d.texto(QString::fromLatin1(c.caixa));
        const int tela = tela_sistema_atual;
        d.foca(QString::fromLatin1(c.edit));
        QString proposto;
        QString tituloFilha;
        const QStringList vistas = test::comJanelas([&] { d.tecla(Qt::Key_F3); }, {[&](Driver& l) {
                                                        proposto = l.texto(QStringLiteral("edtcadastro"));
                                                        tituloFilha = titulo_tela_atual;
                                                        l.clica(QStringLiteral("btnsair"));
                                                    }});
        EXPECT_EQ(vistas, QStringList{QString::fromLatin1(c.tela_sped)});
        EXPECT_EQ(proposto, QString::fromLatin1(c.proposto_sped));
        EXPECT_NE(tituloFilha, QString::fromUtf8(c.titulo));
        EXPECT_EQ(titulo_tela_atual, QString::fromUtf8(c.titulo));
        EXPECT_EQ(tela_sistema_atual, tela);
        EXPECT_EQ(d.texto(QString::fromLatin1(c.edit)), link);
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), caixa);
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

// A code typed that is not there starts a new row holding it, with nothing carried over from the
// row shown before; "Gravar" asks for the description first, then for the link.
TEST_F(IndicadorNfeSpedTest, AMissingTypedCodeStartsAnEmptyRowThatAsksDescriptionThenLink) {
    for (const CasoIndicadorNfe& c : kIndicadoresNfe) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("0"));
        d.foca(QStringLiteral("edtdescricao"));
        ASSERT_FALSE(d.texto(QString::fromLatin1(c.caixa)).isEmpty());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("57"));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("57"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
        EXPECT_EQ(d.texto(QString::fromLatin1(c.edit)), QString());
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString());
        d.clica(QStringLiteral("btngravar"));
        QStringList m = test::mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("nova"));
        d.clica(QStringLiteral("btngravar"));
        m = test::mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.edit));
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("9"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        const QString campo = QString::fromLatin1(c.edit).mid(3).toUpper();
        const QString tabela = QStringLiteral("CAD_") + QString::fromLatin1(c.tela).mid(7).toUpper();
        EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO || '|' || %1 || '|' || INATIVO FROM %2 WHERE CADASTRO = 57")
                             .arg(campo, tabela)),
                  QStringList{QStringLiteral("NOVA|9|1")});
    }
}

}  // namespace
}  // namespace zx
