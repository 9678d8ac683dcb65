// Fiscal document models and situations, and the NF-e and SPED freight and payment indicators:
// the updater's standard rows, text and proposed codes, and the NF-e link to its SPED indicator.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace zx {
namespace {

using test::Driver;

class DocumentoFiscalTest : public test::CadastroTest {};

TEST_F(DocumentoFiscalTest, AFreshInstallationHasTheStandardRows) {
    struct Caso {
        const char* sql;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_MODELO_DOCUMENTO_FISCAL ORDER BY CADASTRO",
         {QStringLiteral("65|NOTA FISCAL ELETRONICA PARA CONSUMIDOR FINAL|1")}},
        {"SELECT LIST(CADASTRO, ','), MIN(INATIVO), MAX(INATIVO) FROM CAD_SITUACAO_DOCUMENTO_FISCAL",
         {QStringLiteral("0,1,2,3,4,5,6,7,8|1|1")}},
        {"SELECT DESCRICAO FROM CAD_SITUACAO_DOCUMENTO_FISCAL WHERE CADASTRO IN (0, 8) ORDER BY CADASTRO",
         {QStringLiteral("DOCUMENTO REGULAR"),
          QStringLiteral("DOCUMENTO FISCAL EMITIDO COM BASE EM REGIME ESPECIAL OU NORMA ESPECIFICA")}},
        {"SELECT M.CADASTRO, M.DESCRICAO, M.INDICADOR_TIPO_FRETE, I.DESCRICAO FROM CAD_MODALIDADE_FRETE M "
         "JOIN CAD_INDICADOR_TIPO_FRETE I ON I.CADASTRO = M.CADASTRO ORDER BY M.CADASTRO",
         {QStringLiteral("0|CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)|0|CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)"),
          QStringLiteral("1|CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)|1|CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)"),
          QStringLiteral("2|CONTRATAÇÃO DO FRETE POR CONTA DE TERCEIROS|2|CONTRATAÇÃO DO FRETE POR CONTA DE TERCEIROS"),
          QStringLiteral("3|TRANSPORTE PRÓPRIO POR CONTA DO REMETENTE|3|TRANSPORTE PRÓPRIO POR CONTA DO REMETENTE"),
          QStringLiteral("4|TRANSPORTE PRÓPRIO POR CONTA DO DESTINATÁRIO|4|TRANSPORTE PRÓPRIO POR CONTA DO DESTINATÁRIO"),
          QStringLiteral("9|SEM OCORRÊNCIA DE TRANSPORTE|9|SEM OCORRÊNCIA DE TRANSPORTE")}},
        {"SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_INDICADOR_TIPO_PAGAMENTO ORDER BY CADASTRO",
         {QStringLiteral("0|A VISTA|1"), QStringLiteral("1|A PRAZO|1"), QStringLiteral("9|SEM PAGAMENTO|1")}},
        {"SELECT CADASTRO, DESCRICAO, INDICADOR_TIPO_PAGAMENTO, INATIVO FROM CAD_INDICADOR_FORMA_PAGAMENTO ORDER BY CADASTRO",
         {QStringLiteral("0|PAGAMENTO A VISTA|0|1"), QStringLiteral("1|PAGAMENTO A PRAZO|1|1"),
          QStringLiteral("2|OUTROS|9|1")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(linhas(QString::fromUtf8(c.sql)), c.linhas);
    }
}

TEST_F(DocumentoFiscalTest, AModelCodeIsTypedUpperCaseAskedFirstAndSortsAsText) {
    auto j = abre(QStringLiteral("frmcad_modelo_documento_fiscal"));
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
    d.clica(QStringLiteral("btngravar"));
    ASSERT_EQ(test::mensagens().size(), 1);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2d"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2D"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Descrição do Modelo do Documento Fiscal"))) << m[0].toStdString();
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("cupom fiscal eletrônico"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    executa("INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'NOTA FISCAL', '1')");
    executa("INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('55', 'NF-E', '1')");
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '2D'")),
              QStringList{QStringLiteral("2D|CUPOM FISCAL ELETRÔNICO")});
    // Listed by code, "2D" comes between "01" and "55".
    texto_retorno.clear();
    auto c = abre(QStringLiteral("frmcons_modelo_documento_fiscal"));
    Driver dc(c.get());
    test::comJanelas([&] { QTest::keyClick(c->findChild<QTableView*>(QStringLiteral("dbconsulta")), '0'); },
                     {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    QStringList codigos;
    for (const QString& l : test::linhasGrade(c.get())) {
        codigos << l.section(QLatin1Char('|'), 0, 0);
    }
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("01"), QStringLiteral("2D"), QStringLiteral("55"),
                                    QStringLiteral("65")}));
}

TEST_F(DocumentoFiscalTest, NewCodesAreTheHighestPlusOne) {
    struct Caso {
        const char* tela;
        const char* esvazia;  // empties the table first, or null
        const char* proposto;
    };
    const Caso casos[] = {
        {"frmcad_situacao_documento_fiscal", nullptr, "9"},
        {"frmcad_modalidade_frete", nullptr, "10"},
        {"frmcad_indicador_tipo_frete", nullptr, "10"},
        {"frmcad_indicador_tipo_pagamento", nullptr, "10"},
        {"frmcad_indicador_forma_pagamento", nullptr, "3"},
        {"frmcad_situacao_documento_fiscal", "DELETE FROM CAD_SITUACAO_DOCUMENTO_FISCAL", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        if (c.esvazia) {
            executa(c.esvazia);
        }
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.proposto));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    }
}

TEST_F(DocumentoFiscalTest, TheSituationLookupSearchesCodesFromZeroAndLeavingItFromTheMenuCloses) {
    texto_retorno.clear();
    codigo_retorno = -1;
    auto c = abre(QStringLiteral("frmcons_situacao_documento_fiscal"));
    Driver dc(c.get());
    // F2 turns to the code search; F12 reads again from a blank text.
    dc.foca(QStringLiteral("dbconsulta"));
    dc.tecla(Qt::Key_F2);
    dc.tecla(Qt::Key_F12);
    EXPECT_FALSE(dc.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(test::linhasGrade(c.get()).first(), QStringLiteral("0|DOCUMENTO REGULAR"));
    dc.clica(QStringLiteral("btnSair"));
    EXPECT_EQ(codigo_retorno, -1);

    mostra_botao_novo_consulta = true;
    auto j = abre(QStringLiteral("frmcad_situacao_documento_fiscal"));
    const QStringList vistas = test::comJanelas([&] { j->show(); },
                                                {[](Driver& l) { l.clica(QStringLiteral("btnSair")); }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_situacao_documento_fiscal")});
    EXPECT_FALSE(j->isVisible());
}

// The link of each NF-e window to its SPED indicator.
struct LigacaoCaso {
    const char* tela;
    const char* tabela;
    const char* edit;
    const char* caixa;
    const char* botao;
    const char* tela_sped;
    const char* nove;      // the SPED indicator 9's description
    const char* mensagem;  // the required link's name
};
const LigacaoCaso kLigacoes[] = {
    {"frmcad_modalidade_frete", "CAD_MODALIDADE_FRETE", "edtindicador_tipo_frete", "edtdescricao_indicador_tipo_frete",
     "sbindicador_tipo_frete", "frmcons_indicador_tipo_frete", "SEM OCORRÊNCIA DE TRANSPORTE",
     "Indicador do Tipo de Frete do SPED FISCAL"},
    {"frmcad_indicador_forma_pagamento", "CAD_INDICADOR_FORMA_PAGAMENTO", "edtindicador_tipo_pagamento",
     "edtdescricao_indicador_tipo_pagamento", "sbindicador_tipo_pagamento", "frmcons_indicador_tipo_pagamento",
     "SEM PAGAMENTO", "Indicador do Tipo de Pagamento do SPED FISCAL"},
};

TEST_F(DocumentoFiscalTest, ATypedLinkShowsItsIndicatorAnUnknownOrEmptiedOneStaysEmpty) {
    for (const LigacaoCaso& c : kLigacoes) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        const QString codigo = d.texto(QStringLiteral("edtcadastro"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("nova"));
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("9"));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString::fromUtf8(c.nove));
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("7"));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.edit)), QString());
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString());
        // Emptied after a valid code: empty, not code 0, and "Gravar" asks for it.
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("9"));
        d.foca(QStringLiteral("edtdescricao"));
        d.digita(QString::fromLatin1(c.edit), QString());
        d.tecla(Qt::Key_Backspace);
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString());
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = test::mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.edit));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CADASTRO = %2").arg(QLatin1String(c.tabela), codigo)),
                  QStringList{QStringLiteral("0")});
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("0"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE CADASTRO = %2").arg(QLatin1String(c.tabela), codigo)),
                  QStringList{QStringLiteral("NOVA")});
    }
}

TEST_F(DocumentoFiscalTest, TheLinkLookupIsInertBeforeAlterarAndFillsTheLinkAfter) {
    for (const LigacaoCaso& c : kLigacoes) {
        SCOPED_TRACE(c.tela);
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
        ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_EQ(test::comJanelas([&] { d.clica(QString::fromLatin1(c.botao)); }), QStringList());
        d.foca(QString::fromLatin1(c.edit));
        EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); }), QStringList());
        d.clica(QStringLiteral("btnalterar"));
        const QStringList vistas = test::comJanelas([&] { d.clica(QString::fromLatin1(c.botao)); },
                                                    {[](Driver& l) {
                                                        l.foca(QStringLiteral("dbconsulta"));
                                                        for (int i = 0; i < 5 && test::codigoAtual(l.janela()) != QStringLiteral("9"); ++i) {
                                                            l.tecla(Qt::Key_Down);
                                                        }
                                                        l.clica(QStringLiteral("btnselecionar"));
                                                    }});
        EXPECT_EQ(vistas, QStringList{QString::fromLatin1(c.tela_sped)});
        EXPECT_EQ(d.texto(QString::fromLatin1(c.edit)), QStringLiteral("9"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString::fromUtf8(c.nove));
    }
}

TEST_F(DocumentoFiscalTest, AnIndicatorAModalityNamesCannotGoAndALongStandardTextSavesBackWhole) {
    auto j = abre(QStringLiteral("frmcad_indicador_tipo_frete"));
    Driver d(j.get());
    test::excluiRecusadoPorChave(d, QStringLiteral("9"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_INDICADOR_TIPO_FRETE WHERE CADASTRO = 9")),
              QStringList{QStringLiteral("1")});

    // Standard row 1 holds 52 characters: "Alterar" and "Gravar" keep them all.
    for (const char* tela : {"frmcad_indicador_tipo_frete", "frmcad_modalidade_frete"}) {
        SCOPED_TRACE(tela);
        auto k = abre(QString::fromLatin1(tela));
        Driver dk(k.get());
        dk.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        dk.foca(QStringLiteral("edtdescricao"));
        dk.clica(QStringLiteral("btnalterar"));
        dk.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_INDICADOR_TIPO_FRETE WHERE CADASTRO = 1 UNION ALL "
                                    "SELECT DESCRICAO FROM CAD_MODALIDADE_FRETE WHERE CADASTRO = 1")),
              (QStringList{QStringLiteral("CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)"),
                           QStringLiteral("CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)")}));
}

}  // namespace
}  // namespace zx
