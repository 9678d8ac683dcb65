// The operation natures: the switches and their new-row values, the stock coupling, the save
// checks in their order, the tax codes stored as null when blank, and the code fields.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Fills in and saves operation natures through their window, then compares the message, the focus
// and the stored row. SetUp provides one row for each kind of tax and a legislation, because the
// window looks typed codes up and clears those it does not find. preenche brings a new nature to a
// state that can be saved while SPED is off; sped changes that setting for the company and for the
// running session, so it is called before the window opens. Switches are stored as '2' for on and
// '1' for off, and a code typed as 510200 is held as 5.102.00.
class NaturezaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // These rows may already exist, so they are overwritten rather than inserted. That also
        // fixes the descriptions which the tests compare, such as "TRIBUTADA" for 000.
        executa("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('000', 'TRIBUTADA', '1')");
        executa("UPDATE OR INSERT INTO CAD_TRIBUTO_IPI (CADASTRO, DESCRICAO, INATIVO) VALUES ('53', 'SAIDA NAO TRIBUTADA', '1')");
        executa("UPDATE OR INSERT INTO CAD_TRIBUTO_PIS (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'ALIQUOTA BASICA', '1')");
        executa("UPDATE OR INSERT INTO CAD_TRIBUTO_COFINS (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'ALIQUOTA BASICA', '1')");
        // The text holds a carriage return and line feed between its two parts, for the test that
        // wants it shown on one line.
        executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) VALUES "
                "(1, 4, 'ART. 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'INCISO II', 'Venda', '1')");
    }
    // Both steps are needed: the UPDATE changes the stored setting and carrega_dados_sessao
    // reloads the session's copy of it. The UPDATE has no WHERE, so it reaches every company row.
    void sped(bool gera) {
        executa(std::string("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '") + (gera ? "2" : "1") + "'");
        carrega_dados_sessao();
    }
    // A new nature filled up to (not including) the tax codes.
    void preenche(Driver& d, const QString& codigo) {
        // Only the digits are typed; the field's mask supplies the points.
        d.digita(QStringLiteral("edtcadastro"), codigo);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("venda de mercadoria"));
        test::escolhe(d, QStringLiteral("cbtipo"), 1);
        // The entries are 0 "Entrada", 1 "Saída" and 2 "Nenhum". Choosing "Saída" agrees with a
        // ticked stock switch, so the coupling check has nothing to refuse.
        test::escolhe(d, QStringLiteral("cbtipo_controle_estoque"), 1);
        d.digita(QStringLiteral("edtdescricao_nota_fiscal"), QStringLiteral("venda"));
        d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("000"));
        // Leaving the ICMS field is what looks its code up, so its description is filled by the
        // time this returns.
        d.foca(QStringLiteral("edtdescricao"));
    }
    // The whole message is rebuilt, not just the field's name, so that the comparison also catches
    // a change in the wording around it.
    static QString falta(const char* nome) {
        return QStringLiteral("Atenção Exclusão: ") + QString::fromUtf8(nome) +
               QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    }
};

TEST_F(NaturezaTest, ANewRowStartsWithTheSwitchesDefaultsAndNoTypesOrCodes) {
    auto j = abre(QStringLiteral("frmcad_natureza_operacao"));
    Driver d(j.get());
    // The three switches that start ticked; the other seventeen must start off.
    const QStringList ligadas{QStringLiteral("cbmovimenta_estoque"), QStringLiteral("cbusa_despesa_base_icms"),
                              QStringLiteral("cbgera_partilha_icms")};
    // Taken from the window itself rather than from a list of names, so a switch added later is
    // checked too and changes the count below.
    const auto caixas = j->findChildren<QCheckBox*>();
    int chaves = 0;
    for (QCheckBox* c : caixas) {
        // "Inativo" is the state of the record and not one of the nature's switches, so it stays
        // out of the count.
        if (c->objectName() == QLatin1String("cbinativo")) {
            EXPECT_FALSE(c->isChecked());
            continue;
        }
        ++chaves;
        EXPECT_EQ(c->isChecked(), ligadas.contains(c->objectName())) << c->objectName().toStdString();
    }
    EXPECT_EQ(chaves, 20);
    // An index of -1 is a combo box with nothing chosen. A default entry would be saved without
    // the user ever having picked a type.
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbtipo"))->currentIndex(), -1);
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbtipo_controle_estoque"))->currentIndex(), -1);
    // An empty code still shows the two points of its mask, so a test for an empty string would
    // not recognise it as missing.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral(".."));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
}

// The type drives the switch, and unticking the switch sets the type to "Nenhum". Ticking it again
// by hand chooses no type, since "Entrada" and "Saída" would both fit; that state is left for the
// save to refuse.
TEST_F(NaturezaTest, TheStockSwitchAndTheStockTypeFollowEachOther) {
    auto j = abre(QStringLiteral("frmcad_natureza_operacao"));
    Driver d(j.get());
    auto* movimenta = d.controle<QCheckBox>(QStringLiteral("cbmovimenta_estoque"));
    auto* tipo = d.controle<QComboBox>(QStringLiteral("cbtipo_controle_estoque"));
    // The switch starts ticked on a new row, so this first choice is seen to untick it.
    test::escolhe(d, QStringLiteral("cbtipo_controle_estoque"), 2);  // Nenhum
    EXPECT_FALSE(movimenta->isChecked());
    test::escolhe(d, QStringLiteral("cbtipo_controle_estoque"), 0);  // Entrada
    EXPECT_TRUE(movimenta->isChecked());
    d.clica(QStringLiteral("cbmovimenta_estoque"));
    EXPECT_FALSE(movimenta->isChecked());
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Nenhum"));

    // Ticked again by hand while the type is "Nenhum": the save is refused.
    preenche(d, QStringLiteral("510200"));
    test::escolhe(d, QStringLiteral("cbtipo_controle_estoque"), 2);
    d.clica(QStringLiteral("cbmovimenta_estoque"));
    EXPECT_TRUE(movimenta->isChecked());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O tipo de controle de estoque deve ser \"Entrada\" ou \"Saída\" para "
                                         "CFOPs que movimentam estoque de mercadorias. Verifique...")});
    // The focus goes to the stock type, the field that has to change, and not to the switch.
    EXPECT_EQ(d.focado(), QStringLiteral("cbtipo_controle_estoque"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_NATUREZA_OPERACAO")), QStringList{QStringLiteral("0")});
}

TEST_F(NaturezaTest, TheSaveChecksComeInOrderAndSpedAsksForIpiPisAndCofins) {
    // Set before the window opens; with it on, IPI, PIS and COFINS join the required fields.
    sped(true);
    auto j = abre(QStringLiteral("frmcad_natureza_operacao"));
    Driver d(j.get());
    // A code of the mask's points and blanks is no code.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral(" "));
    d.foca(QStringLiteral("edtdescricao"));
    // One turn of the loop: the name the message must carry, the control that must get the focus,
    // and the action that fills that field so the next save gets one check further.
    struct Passo {
        const char* nome;
        const char* foco;
        std::function<void()> corrige;
    };
    // The order of the rows is the order of the save checks, so a check moved in the window must
    // move here as well. The actions hold the Driver by reference and run later in the loop, while
    // it is still alive.
    const std::vector<Passo> passos{
        {"Código da Natureza de Operação", "edtcadastro",
         [&] {
             d.digita(QStringLiteral("edtcadastro"), QStringLiteral("510200"));
             d.foca(QStringLiteral("edtdescricao"));
         }},
        {"Descrição da Natureza de Operação", "edtdescricao",
         [&] { d.digita(QStringLiteral("edtdescricao"), QStringLiteral("venda")); }},
        {"Tipo da Natureza de Operação", "cbtipo", [&] { test::escolhe(d, QStringLiteral("cbtipo"), 1); }},
        {"Tipo do Controle do Estoque", "cbtipo_controle_estoque",
         [&] { test::escolhe(d, QStringLiteral("cbtipo_controle_estoque"), 1); }},
        {"Descrição na Impressão da Nota Fiscal", "edtdescricao_nota_fiscal",
         [&] { d.digita(QStringLiteral("edtdescricao_nota_fiscal"), QStringLiteral("venda")); }},
        {"Tributo de ICMS da Natureza de Operação", "edttributo_icms",
         [&] { d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("000")); }},
        {"Tributo do IPI da Natureza de Operação", "edttributo_ipi",
         [&] { d.digita(QStringLiteral("edttributo_ipi"), QStringLiteral("53")); }},
        {"Tributo do PIS da Natureza de Operação", "edttributo_pis",
         [&] { d.digita(QStringLiteral("edttributo_pis"), QStringLiteral("01")); }},
        {"Tributo do COFINS da Natureza de Operação", "edttributo_cofins",
         [&] { d.digita(QStringLiteral("edttributo_cofins"), QStringLiteral("01")); }},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        d.clica(QStringLiteral("btngravar"));
        // One message alone is expected: the save stops at the first field missing instead of
        // listing them all. In the first turn eight more fields are still missing or unchecked.
        EXPECT_EQ(test::mensagens(), QStringList{falta(p.nome)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(p.foco));
        p.corrige();
    }
    // Leaves the COFINS field filled by the last action, so its code is looked up before the save
    // that must succeed.
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The row shows the code stored with its points, the stock switch on as 2, and two switches
    // that start off stored as 1.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, TIPO, TIPO_CONTROLE_ESTOQUE, TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, "
                                    "TRIBUTO_COFINS, MOVIMENTA_ESTOQUE, INCIDE_IPI, GERA_COMISSAO_VENDEDOR "
                                    "FROM CAD_NATUREZA_OPERACAO")),
              QStringList{QStringLiteral("5.102.00|Saída|Saída|000|53|01|01|2|1|1")});
    // The setting was also loaded into the session, so it is put back for whatever runs next. The
    // checks above are EXPECTs; a failing ASSERT would return before this line.
    sped(false);
}

TEST_F(NaturezaTest, WithoutSpedBlankIpiPisAndCofinsAreStoredAsNull) {
    sped(false);
    auto j = abre(QStringLiteral("frmcad_natureza_operacao"));
    Driver d(j.get());
    preenche(d, QStringLiteral("510200"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // COALESCE makes a null readable as "nulo". An empty or blank code would come back as it is,
    // so the two cannot be confused.
    const QString nulos = QStringLiteral("SELECT COALESCE(TRIBUTO_IPI, 'nulo'), COALESCE(TRIBUTO_PIS, 'nulo'), "
                                         "COALESCE(TRIBUTO_COFINS, 'nulo') FROM CAD_NATUREZA_OPERACAO ORDER BY CADASTRO");
    EXPECT_EQ(linhas(nulos), QStringList{QStringLiteral("nulo|nulo|nulo")});

    // A stored nature holding blank codes loses them at its next save.
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, TIPO, "
            "TIPO_CONTROLE_ESTOQUE, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, TRIBUTO_COFINS, INATIVO) "
            "VALUES (1, '6.102.00', 'ANTIGA', 'ANTIGA', 'Saída', 'Saída', '2', '000', '', ' ', '  ', '1')");
    // The row was inserted by SQL to get an empty text, one blank and two blanks into the three
    // columns. The same window, still open after its save, now loads it.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("610200"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("renovada"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Sorted by code, the first row is the one saved above and the second is the old one, whose
    // three kinds of blank have all become null.
    EXPECT_EQ(linhas(nulos), (QStringList{QStringLiteral("nulo|nulo|nulo"), QStringLiteral("nulo|nulo|nulo")}));
}

TEST_F(NaturezaTest, TypedCodesFillTheirDescriptionsAndUnknownOrBlankOnesAreCleared) {
    auto j = abre(QStringLiteral("frmcad_natureza_operacao"));
    Driver d(j.get());
    preenche(d, QStringLiteral("510200"));
    // preenche left the ICMS field, so the description must already be there.
    EXPECT_EQ(d.texto(QStringLiteral("edtdesc_tributo_icms")), QStringLiteral("TRIBUTADA"));
    // 98 stands for a code that the IPI table lacks: the code and its description are both
    // emptied.
    d.digita(QStringLiteral("edttributo_ipi"), QStringLiteral("98"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edttributo_ipi")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdesc_tributo_ipi")), QString());
    // The legislation text on one line, its breaks turned into blanks.
    d.digita(QStringLiteral("edtlegislacao"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtdescricao"));
    // The carriage return and line feed count as one break and give one blank, not two.
    EXPECT_EQ(d.texto(QStringLiteral("edtdesc_legislacao")), QStringLiteral("ART. 1 INCISO II"));
    // A blank typed over a valid code must clear the description as well, not leave the text of
    // legislation 4 behind.
    d.digita(QStringLiteral("edtlegislacao"), QStringLiteral(" "));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtlegislacao")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdesc_legislacao")), QString());

    // A code handed back longer than the column is ignored.
    {
        // Takes the place of the real lookup while this block lasts, answering with the code 0 and
        // the text "123". It also records how often it was opened and what it was handed.
        test::TelaSubstituta consulta(QStringLiteral("frmcons_tributo_pis"), 0, QStringLiteral("123"));
        d.digita(QStringLiteral("edttributo_pis"), QStringLiteral("01"));
        d.foca(QStringLiteral("edtdescricao"));
        d.foca(QStringLiteral("edttributo_pis"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup is handed the description of the current code, not the code itself.
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("ALIQUOTA BASICA"));
        // The answer has three characters where a PIS code has two, so the typed "01" stays.
        EXPECT_EQ(d.texto(QStringLiteral("edttributo_pis")), QStringLiteral("01"));
    }
    // The real lookup opens on the description and hands its row back.
    const QStringList vistas = test::comJanelas(
        [&] {
            d.foca(QStringLiteral("edttributo_cofins"));
            d.tecla(Qt::Key_F4);
        },
        {[](Driver& l) {
            EXPECT_TRUE(l.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
            // Selects the row that the lookup opened on, without moving in the grid.
            l.clica(QStringLiteral("btnselecionar"));
        }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_tributo_cofins")});
    EXPECT_EQ(d.texto(QStringLiteral("edttributo_cofins")), QStringLiteral("01"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdesc_tributo_cofins")), QStringLiteral("ALIQUOTA BASICA"));
    // Once the lookup has closed, the global title must again be that of the registration.
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Cadastro da Natureza de Operação"));
}

TEST_F(NaturezaTest, ANatureTheEntryMapNamesIsNotDeleted) {
    // Two natures are needed because the map row names one as the outgoing code and the other as
    // the incoming one.
    for (const char* c : {"5.102.00", "1.102.00"}) {
        executa(std::string("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, "
                            "TRIBUTO_ICMS, INATIVO) VALUES (1, '") +
                c + "', 'NATUREZA', 'NATUREZA', '000', '1')");
    }
    executa("INSERT INTO MOV_CONFIG_CFOP_ENTRADA (EMPRESA, NUMERO, CFOP_SAIDA, DESCRICAO_CFOP_SAIDA, CFOP_ENTRADA, "
            "DESCRICAO_CFOP_ENTRADA) VALUES (1, 1, '5.102.00', 'VENDA', '1.102.00', 'COMPRA')");
    auto j = abre(QStringLiteral("frmcad_natureza_operacao"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("510200"));
    d.foca(QStringLiteral("edtdescricao"));
    // A filled ICMS description shows that the stored row was loaded before the delete is tried.
    EXPECT_EQ(d.texto(QStringLiteral("edtdesc_tributo_icms")), QStringLiteral("TRIBUTADA"));
    // The answer is queued before the click because the question is asked, and answered, while the
    // click is still running.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    // Two messages: the question, then the refusal. If the count is wrong, the texts are printed
    // to show what was said instead.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Exclusão: Desejas Realmente Excluir a Natureza de Operação|NATUREZA ?"));
    EXPECT_EQ(m[1], QStringLiteral("Atenção: Não foi Possível Excluir o Registro de Natureza de Operação "
                                    "(CADASTRO = '5.102.00'): Existem Registros de Configuração de CFOP de Entrada "
                                    "Vinculados a ele. Verifique..."));
    // Neither nature may have gone, although the question was answered with yes.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_NATUREZA_OPERACAO")), QStringList{QStringLiteral("2")});
}

}  // namespace
}  // namespace zx
