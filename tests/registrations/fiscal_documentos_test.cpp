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

// Drives the registration and lookup windows by control name and then compares both what they show
// and what the tables hold. A window comes from abre, a Driver types, focuses and clicks in it,
// and linhas reads rows back as text with the columns joined by "|". Reading test::mensagens()
// also empties it, so each check sees only what was said since the one before. Lookups take their
// starting values from globals such as texto_retorno and leave their answer there, so these are
// set before a lookup opens. The link tests run one sequence for each row of kLigacoes.
class DocumentoFiscalTest : public test::CadastroTest {};

TEST_F(DocumentoFiscalTest, AFreshInstallationHasTheStandardRows) {
    // One query and its complete answer: a missing, extra or reordered row fails the comparison
    // just as a wrong text does.
    struct Caso {
        const char* sql;
        QStringList linhas;
    };
    // Lists are compared in order, so a query either sorts by code or folds the table into one
    // row. MIN and MAX of INATIVO both being 1 show that no situation carries another mark,
    // without listing them. The freight query joins on equal codes, not on the link column: a
    // modality linked elsewhere would show a third column unlike its first, and one with no
    // indicator of the same code would drop out of the list. Payment form 2 is the row whose link,
    // 9, differs from its own code.
    const Caso casos[] = {
        // The public models, 65 under the text an earlier update gave it.
        {"SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_MODELO_DOCUMENTO_FISCAL ORDER BY CADASTRO",
         {QStringLiteral("01|NOTA FISCAL|1"),
          QStringLiteral("02|NOTA FISCAL DE VENDA A CONSUMIDOR|1"),
          QStringLiteral("04|NOTA FISCAL DE PRODUTOR|1"),
          QStringLiteral("06|NOTA FISCAL/CONTA DE ENERGIA ELÉTRICA|1"),
          QStringLiteral("07|NOTA FISCAL DE SERVIÇO DE TRANSPORTE|1"),
          QStringLiteral("08|CONHECIMENTO DE TRANSPORTE RODOVIÁRIO DE CARGAS|1"),
          QStringLiteral("09|CONHECIMENTO DE TRANSPORTE AQUAVIÁRIO DE CARGAS|1"),
          QStringLiteral("10|CONHECIMENTO AÉREO|1"),
          QStringLiteral("11|CONHECIMENTO DE TRANSPORTE FERROVIÁRIO DE CARGAS|1"),
          QStringLiteral("13|BILHETE DE PASSAGEM RODOVIÁRIO|1"),
          QStringLiteral("14|BILHETE DE PASSAGEM AQUAVIÁRIO|1"),
          QStringLiteral("15|BILHETE DE PASSAGEM E NOTA DE BAGAGEM|1"),
          QStringLiteral("16|BILHETE DE PASSAGEM FERROVIÁRIO|1"),
          QStringLiteral("18|RESUMO DE MOVIMENTO DIÁRIO|1"),
          QStringLiteral("1A|NOTA FISCAL MODELO 1-A|1"),
          QStringLiteral("1B|NOTA FISCAL AVULSA|1"),
          QStringLiteral("21|NOTA FISCAL DE SERVIÇO DE COMUNICAÇÃO|1"),
          QStringLiteral("22|NOTA FISCAL DE SERVIÇO DE TELECOMUNICAÇÃO|1"),
          QStringLiteral("26|CONHECIMENTO DE TRANSPORTE MULTIMODAL DE CARGAS|1"),
          QStringLiteral("27|NOTA FISCAL DE TRANSPORTE FERROVIÁRIO DE CARGAS|1"),
          QStringLiteral("28|NOTA FISCAL/CONTA DE FORNECIMENTO DE GÁS CANALIZADO|1"),
          QStringLiteral("29|NOTA FISCAL/CONTA DE FORNECIMENTO DE ÁGUA CANALIZADA|1"),
          QStringLiteral("2B|CUPOM FISCAL EMITIDO POR MÁQUINA REGISTRADORA (NÃO ECF)|1"),
          QStringLiteral("2C|CUPOM FISCAL PDV|1"),
          QStringLiteral("2D|CUPOM FISCAL EMITIDO POR ECF|1"),
          QStringLiteral("2E|BILHETE DE PASSAGEM EMITIDO POR ECF|1"),
          QStringLiteral("55|NOTA FISCAL ELETRÔNICA|1"),
          QStringLiteral("57|CONHECIMENTO DE TRANSPORTE ELETRÔNICO|1"),
          QStringLiteral("58|MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS|1"),
          QStringLiteral("59|CUPOM FISCAL ELETRÔNICO - CF-E-SAT|1"),
          QStringLiteral("60|CUPOM FISCAL ELETRÔNICO CF-E-ECF|1"),
          QStringLiteral("63|BILHETE DE PASSAGEM ELETRÔNICO|1"),
          QStringLiteral("65|NOTA FISCAL ELETRONICA PARA CONSUMIDOR FINAL|1"),
          QStringLiteral("66|NOTA FISCAL DE ENERGIA ELÉTRICA ELETRÔNICA|1"),
          QStringLiteral("67|CONHECIMENTO DE TRANSPORTE ELETRÔNICO PARA OUTROS SERVIÇOS|1"),
          QStringLiteral("8B|CONHECIMENTO DE TRANSPORTE DE CARGAS AVULSO|1")}},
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
        // EXPECT rather than ASSERT, so a difference in one table does not hide those in the
        // tables after it.
        EXPECT_EQ(linhas(QString::fromUtf8(c.sql)), c.linhas);
    }
}

// Model codes are text and are not proposed: the window opens with the focus in the code, while
// the numeric registrations in the next test open with the code filled and the focus in the
// description.
TEST_F(DocumentoFiscalTest, AModelCodeIsTypedUpperCaseAskedFirstAndSortsAsText) {
    auto j = abre(QStringLiteral("frmcad_modelo_documento_fiscal"));
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
    // Saving the untouched window must be refused with one message. Reading it here also empties
    // the list, so the next refusal is counted from zero.
    d.clica(QStringLiteral("btngravar"));
    ASSERT_EQ(test::mensagens().size(), 1);
    // A code a fresh installation lacks.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2f"));
    // The code is read only after its field has been left: "2f" must have become "2F" by then.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2F"));
    // With a code but no description the save is refused again, this time naming the description.
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Descrição do Modelo do Documento Fiscal"))) << m[0].toStdString();
    // Typed in lower case with an accent, so the stored "ELETRÔNICO" shows that the upper-casing
    // covers "ô" as well.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("cupom fiscal eletrônico"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Without a MATCHING clause Firebird matches on the primary key, so a standard row that is
    // already there is overwritten instead of failing as a duplicate. The changed description of
    // 55 does not matter below, where only codes are compared.
    executa("UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'NOTA FISCAL', '1')");
    executa("UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('55', 'NF-E', '1')");
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '2F'")),
              QStringList{QStringLiteral("2F|CUPOM FISCAL ELETRÔNICO")});
    // Listed by code as text: "1A" after "18", "2F" between "2E" and "55", "8B" last.
    texto_retorno.clear();
    // The lookup starts from the text in texto_retorno, so a text left there would change which
    // rows it lists.
    auto c = abre(QStringLiteral("frmcons_modelo_documento_fiscal"));
    Driver dc(c.get());
    // The key typed in the grid brings up a further window, which comJanelas hands to the step
    // given; Return confirms it. The codes are read from the grid after that.
    test::comJanelas([&] { QTest::keyClick(c->findChild<QTableView*>(QStringLiteral("dbconsulta")), '0'); },
                     {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    // Only the part before the first "|" is kept. The table now holds 37 rows, 36 standard ones
    // and "2F", so the seven from "59" to "8B" fall outside the first 30.
    QStringList codigos;
    for (const QString& l : test::linhasGrade(c.get())) {
        codigos << l.section(QLatin1Char('|'), 0, 0);
    }
    // The lookup's first packet of 30 rows.
    EXPECT_EQ(codigos, QStringLiteral("01 02 04 06 07 08 09 10 11 13 14 15 16 18 1A 1B 21 22 26 "
                                      "27 28 29 2B 2C 2D 2E 2F 55 57 58").split(QLatin1Char(' ')));
}

// The proposal comes from the highest code, neither from the number of rows nor from the first
// gap. Freight indicators 0 to 4 and 9 give 10, not 5 or 6; payment forms 0 to 2 give 3; an empty
// table gives 1.
TEST_F(DocumentoFiscalTest, NewCodesAreTheHighestPlusOne) {
    struct Caso {
        const char* tela;
        const char* esvazia;  // empties the table first, or null
        const char* proposto;
    };
    // The case that empties the situations must stay last: its DELETE holds for the rest of the
    // test, and the first case needs codes 0 to 8 in place to get 9.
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
        // Opened after the DELETE, because the proposal is already in the field when the window
        // comes up.
        auto j = abre(QString::fromLatin1(c.tela));
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.proposto));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    }
}

TEST_F(DocumentoFiscalTest, TheSituationLookupSearchesCodesFromZeroAndLeavingItFromTheMenuCloses) {
    texto_retorno.clear();
    // Zero is a real situation code, so -1 is the mark for "nothing handed back". Starting from 0
    // would not tell an untouched value from a returned "DOCUMENTO REGULAR".
    codigo_retorno = -1;
    auto c = abre(QStringLiteral("frmcons_situacao_documento_fiscal"));
    Driver dc(c.get());
    // F2 turns to the code search; F12 reads again from a blank text.
    dc.foca(QStringLiteral("dbconsulta"));
    dc.tecla(Qt::Key_F2);
    dc.tecla(Qt::Key_F12);
    // An unticked description box shows that F2 really turned the search to codes; the first row
    // below then proves that code 0 is not skipped.
    EXPECT_FALSE(dc.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(test::linhasGrade(c.get()).first(), QStringLiteral("0|DOCUMENTO REGULAR"));
    // Leaving by "Sair" must hand nothing back, so the mark set above stays.
    dc.clica(QStringLiteral("btnSair"));
    EXPECT_EQ(codigo_retorno, -1);

    // With this set, showing the registration opens its lookup straight away, and giving the
    // lookup up closes the registration too.
    mostra_botao_novo_consulta = true;
    auto j = abre(QStringLiteral("frmcad_situacao_documento_fiscal"));
    // show() runs inside comJanelas because the lookup opens during that call and needs a step
    // waiting to leave it. The names of the windows that opened come back in the list.
    const QStringList vistas = test::comJanelas([&] { j->show(); },
                                                {[](Driver& l) { l.clica(QStringLiteral("btnSair")); }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_situacao_documento_fiscal")});
    EXPECT_FALSE(j->isVisible());
}

// The link of each NF-e window to its SPED indicator.
struct LigacaoCaso {
    const char* tela;
    const char* tabela;
    // The field where the link's code is typed; F4 in it is the keyboard way to the lookup.
    const char* edit;
    // Shows the description of the linked indicator and must empty together with the code.
    const char* caixa;
    const char* botao;
    // The lookup that both the button and F4 are expected to open.
    const char* tela_sped;
    const char* nove;      // the SPED indicator 9's description
    const char* mensagem;  // the required link's name
};
// A row added here must suit the codes the tests type: indicators 0 and 9 exist, 7 does not, the
// registration has a stored row 1 whose link is not 9, and 9 is within five rows of the top of the
// lookup. Names are plain ASCII and read as Latin-1; the last two texts carry accents and are read
// as UTF-8.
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
        // The proposed code is kept to find the row later, both to show that the refused save
        // wrote nothing and to read the accepted one.
        const QString codigo = d.texto(QStringLiteral("edtcadastro"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("nova"));
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("9"));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString::fromUtf8(c.nove));
        // 7 falls in the gap before 9 in both indicator tables. It is typed over a valid 9, so a
        // description left over from that code would be noticed.
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("7"));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.edit)), QString());
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString());
        // The unknown code is said, on its field.
        const QStringList desconhecido = test::mensagens();
        // ASSERT, since the next line reads the first element.
        ASSERT_EQ(desconhecido.size(), 1);
        EXPECT_TRUE(desconhecido[0].endsWith(QStringLiteral(" não Informado ou Inexistente. Verifique...")))
            << desconhecido[0].toStdString();
        // The focus was sent to the description, but the unknown code must pull it back to the
        // link.
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.edit));
        // Emptied after a valid code: empty, not code 0, and "Gravar" asks for it.
        d.digita(QString::fromLatin1(c.edit), QStringLiteral("9"));
        d.foca(QStringLiteral("edtdescricao"));
        // The Backspace after the empty text makes sure that a real key press empties the field.
        d.digita(QString::fromLatin1(c.edit), QString());
        d.tecla(Qt::Key_Backspace);
        d.foca(QStringLiteral("edtdescricao"));
        // Indicator 0 exists in both tables, so a blank read as zero would show that row's
        // description here.
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString());
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = test::mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.edit));
        // The refused save must not leave a half-filled row under the proposed code.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CADASTRO = %2").arg(QLatin1String(c.tabela), codigo)),
                  QStringList{QStringLiteral("0")});
        // Zero is a valid link: a required check written as "greater than zero" would refuse it
        // here.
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
        // Row 1 is a standard row in both tables. Leaving the code field loads it for display
        // only, not for change.
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
        // "Alterar" being enabled shows that the row was found. Without that the two checks for no
        // window would pass for the wrong reason.
        ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        // With no steps given, an empty list means that the click opened nothing.
        EXPECT_EQ(test::comJanelas([&] { d.clica(QString::fromLatin1(c.botao)); }), QStringList());
        d.foca(QString::fromLatin1(c.edit));
        EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); }), QStringList());
        d.clica(QStringLiteral("btnalterar"));
        const QStringList vistas = test::comJanelas([&] { d.clica(QString::fromLatin1(c.botao)); },
                                                    {[](Driver& l) {
                                                        l.foca(QStringLiteral("dbconsulta"));
                                                        // Freight indicators run 0, 1, 2, 3, 4, 9, so 9
                                                        // takes five Downs from the top; payment indicators
                                                        // 0, 1, 9 take two. The cap ends the walk if 9 is
                                                        // not there, and the comparison of the link then
                                                        // fails instead of the loop running on.
                                                        for (int i = 0; i < 5 && test::codigoAtual(l.janela()) != QStringLiteral("9"); ++i) {
                                                            l.tecla(Qt::Key_Down);
                                                        }
                                                        l.clica(QStringLiteral("btnselecionar"));
                                                    }});
        EXPECT_EQ(vistas, QStringList{QString::fromLatin1(c.tela_sped)});
        // Row 1 is linked to indicator 1 in both tables, so a 9 here can only have come from the
        // lookup.
        EXPECT_EQ(d.texto(QString::fromLatin1(c.edit)), QStringLiteral("9"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.caixa)), QString::fromUtf8(c.nove));
    }
}

TEST_F(DocumentoFiscalTest, AnIndicatorAModalityNamesCannotGoAndALongStandardTextSavesBackWhole) {
    auto j = abre(QStringLiteral("frmcad_indicador_tipo_frete"));
    Driver d(j.get());
    // Standard modality 9 links to indicator 9, so the delete must be refused and the row counted
    // below must still be there.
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
        // Nothing is typed between "Alterar" and "Gravar", so the text makes the trip from table
        // to control and back. A field shorter than the text would cut it.
        dk.clica(QStringLiteral("btnalterar"));
        dk.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // UNION ALL keeps both rows although their texts are equal; a plain UNION would merge them
    // into one and the second table would go unchecked.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_INDICADOR_TIPO_FRETE WHERE CADASTRO = 1 UNION ALL "
                                    "SELECT DESCRICAO FROM CAD_MODALIDADE_FRETE WHERE CADASTRO = 1")),
              (QStringList{QStringLiteral("CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)"),
                           QStringLiteral("CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)")}));
}

}  // namespace
}  // namespace zx
