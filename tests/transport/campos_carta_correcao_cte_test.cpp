// The correctable CT-e fields: codes from the generator, names kept as typed, the missing-code
// and blank-description messages, a field a letter names kept, and the lookup's paging rules.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

const QString kTelaCadCamposCce = QStringLiteral("frmcad_campos_carta_correcao_cte");
const QString kTelaConsCamposCce = QStringLiteral("frmcons_campos_carta_correcao_cte");

// Drives the registration and the lookup through their controls and checks the result in the
// tables. What the windows exchange passes through globals (codigo_registro_atual, texto_retorno,
// codigo_retorno and the rights), so SetUp gives the ones it needs a known value before a window
// is created.
class CamposCartaCorrecaoCteTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_transporte();
        codigo_registro_atual = 0;
        // Opened from the letter window, which leaves its rights in force: here every right.
        permite_gravar_tela = permite_excluir_tela = true;
        mostra_botao_novo_consulta = false;
        texto_retorno.clear();
        filtro_relatorio.clear();
    }
    void TearDown() override {
        codigo_registro_atual = 0;
        permite_gravar_tela = permite_excluir_tela = false;
        texto_retorno.clear();
        test::JanelaTest::TearDown();
    }
    // All the stored fields by code, one text per row with the columns joined by '|', as in
    // "1|OBSERVACAO|ide|xObs|Varchar".
    QStringList campos() {
        return linhas(
            QStringLiteral("SELECT CADASTRO, DESCRICAO, GRUPO_CAMPO, NOME_CAMPO, TIPO_CAMPO "
                           "FROM CAD_CAMPOS_CARTA_CORRECAO_CTE ORDER BY CADASTRO"));
    }
    // Writes the row directly, past the window and the generator. Group, name and type are the
    // same for each row, so tests tell the rows apart by code and description.
    void campo(int codigo, const std::string& descricao) {
        executa(
            "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, "
            "TIPO_CAMPO) VALUES (" +
            std::to_string(codigo) + ", '" + descricao + "', 'ide', 'xObs', 'Varchar')");
    }
    // The descriptions the lookup has read so far, in grid order; column 1 is the description.
    // Rows not yet read from the table are not in the model and so not in the list.
    static QStringList descricoes(QDialog* j) {
        auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            l << m->index(r, 1).data().toString().trimmed();
        }
        return l;
    }
    // Searches as a user does: the first character typed on the grid opens the search window, and
    // the rest is typed there and confirmed with Enter. The text searched is therefore `primeira`
    // plus `resto`: 'n' and "OME DO R" search for "NOME DO R".
    static void pesquisa(QDialog* j, char primeira, const QString& resto) {
        test::comJanelas(
            [&] {
                QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), primeira);
            },
            {[&](Driver& p) {
                QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                p.tecla(Qt::Key_Return);
            }});
    }
};

// Saves the first field on an empty table and follows it into the table, the history and the
// generator. The description goes to capitals while the group and the XML name must keep the case
// typed, since XML element names are case-sensitive.
TEST_F(CamposCartaCorrecaoCteTest, TheFirstFieldIsCode1AndItsXmlNamesKeepTheirCase) {
    auto j = criaTela(kTelaCadCamposCce);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro dos Campos da Carta de Correção do CTe"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    auto* tipo = d.controle<QComboBox>(QStringLiteral("cbtipo_campo"));
    QStringList tipos;
    for (int i = 0; i < tipo->count(); ++i) {
        tipos << tipo->itemText(i);
    }
    EXPECT_EQ(tipos,
              (QStringList{QStringLiteral("Varchar"), QStringLiteral("Integer"),
                           QStringLiteral("Double Precision"), QStringLiteral("TimeStamp")}));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("placa do veículo"));
    d.digita(QStringLiteral("edtgrupo_campo"), QStringLiteral("veicNovos"));
    d.digita(QStringLiteral("edtnome_campo"), QStringLiteral("xPlaca"));
    d.foca(QStringLiteral("cbtipo_campo"));
    tipo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user; it is
    // emitted here so the window sees the type as chosen.
    Q_EMIT tipo->activated(0);
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(campos(), QStringList{QStringLiteral("1|PLACA DO VEÍCULO|veicNovos|xPlaca|Varchar")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_CAMPOS_CARTA_CORRECAO_CTE")});
    // Cleared for the next, the generator taken.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
    // GEN_ID with a step of 0 reads the generator without advancing it. It still stands at 1
    // although the form shows 2: the next code is only proposed, not taken, until a field is
    // saved.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT GEN_ID(CAD_CAMPOS_CARTA_CORRECAO_CTE, 0) FROM RDB$DATABASE")),
        QStringList{QStringLiteral("1")});
}

// Two refusals in one window: saving with a description of blanks only, and changing a field whose
// row has gone since it was shown.
TEST_F(CamposCartaCorrecaoCteTest, ABlankDescriptionAndAlterarOnAMissingCodeAreRefused) {
    campo(1, "OBSERVACAO");
    auto j = criaTela(kTelaCadCamposCce);
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("  "));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção Exclusão: Descrição do Campo da Carta de Correção do CTe não "
                  "informado. Preencha o campo para poder salvar o registro...")});
    // The refused save puts the user back on the field to fill in.
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("OBSERVACAO"));
    // Deleted behind the window's back, with the field still on screen. "Alterar" can notice it
    // only by looking in the table again, not by trusting what the form shows.
    executa("DELETE FROM CAD_CAMPOS_CARTA_CORRECAO_CTE WHERE CADASTRO = 1");
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Cadastro do Campo da Carta de Correção do CTe não Informado ou "
                  "Inexistente. Verifique...")});
}

// Field 1 is used by a stored letter and field 2 by none, so the same button must refuse one and
// delete the other.
TEST_F(CamposCartaCorrecaoCteTest, AFieldALetterNamesIsNotDeletedOneNoLetterNamesIs) {
    campo(1, "OBSERVACAO");
    campo(2, "PLACA");
    // The chain behind the refusal: CT-e 7, its letter 1, and that letter's item 1, whose
    // CAMPO_CORRECAO is field 1.
    executa(
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS) VALUES (1, 1, 7, "
        "'CTE Autorizada')");
    executa(
        "INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, STATUS) VALUES (1, 1, 7, "
        "1, 'CCE Pendente')");
    executa(
        "INSERT INTO MOV_IT_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, ITEM, CAMPO_CORRECAO, "
        "VALOR_CORRECAO) "
        "VALUES (1, 1, 7, 1, 1, 1, 'NOVO TEXTO')");
    auto j = criaTela(kTelaCadCamposCce);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    // A "yes" stands ready, so a row that survives was kept by the letter's use of it and not by a
    // declined question.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    // The refusal is the only message: the user is not asked to confirm a deletion that cannot
    // happen.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Este Campo da Carta de Correção do CTe é utilizado em Cartas de "
                  "Correção e não pode ser Excluído. Verifique...")});
    EXPECT_EQ(campos().size(), 2);
    // A refused deletion must leave no trace in the history either.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});

    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    // The question has to name the field about to go, so its description is looked for as well as
    // the fixed wording.
    EXPECT_TRUE(m[0].contains(QStringLiteral(
                    "Desejas Realmente Excluir o Campo da Carta de Correção do CTe")) &&
                m[0].contains(QStringLiteral("PLACA")))
        << m[0].toStdString();
    // Only field 1 is left, and the history gains a single row, for the deletion that did happen.
    EXPECT_EQ(campos(), QStringList{QStringLiteral("1|OBSERVACAO|ide|xObs|Varchar")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão")});
}

// One lookup window taken through its opening, a search by description, a refused search by code
// and an accepted one. The 33 rows are more than the 30 read at once, so the size and the first
// row together show where a list begins.
TEST_F(CamposCartaCorrecaoCteTest,
       TheLookupListsFromTheStartBelow19AndRefusesLettersInACodeSearch) {
    // "CAMPO 01".."CAMPO 30", then three "NOME ..." after them.
    for (int i = 1; i <= 30; ++i) {
        // Two digits with a leading zero, "CAMPO 07", keep alphabetical order the same as code
        // order.
        campo(i, QStringLiteral("CAMPO %1").arg(i, 2, 10, QLatin1Char('0')).toStdString());
    }
    campo(31, "NOME DO RECEBEDOR");
    campo(32, "NOME DO REMETENTE");
    campo(33, "NOME DO TOMADOR");
    // The text the lookup starts from, left for it in a global before it is created.
    texto_retorno = QStringLiteral("NOME");
    codigo_retorno = 0;
    auto j = criaTela(kTelaConsCamposCce);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta dos Campos de Carta de Correção do CTe"));
    auto* caixa = d.controle<QCheckBox>(QStringLiteral("cbdescricao"));
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_EQ(caixa->text(), QStringLiteral("Pesquisar pelo Descrição da Tela ( F2 )"));
    auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
    QStringList titulos;
    for (int c = 0; c < 4; ++c) {
        titulos << m->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Descrição do Campo"),
                           QStringLiteral("Grupo do Campo"), QStringLiteral("Nome do Campo")}));
    // Three from "NOME" on: the list from its start, 30 rows read.
    EXPECT_EQ(descricoes(j.get()).size(), 30);
    EXPECT_EQ(descricoes(j.get()).first(), QStringLiteral("CAMPO 01"));
    // The lookup has used up the text it was given, so the next one opened does not start from it.
    EXPECT_EQ(texto_retorno, QString());

    // Typed, "NOME" lists from there; the box then cleared is a code search of "NOME".
    pesquisa(j.get(), 'n', QStringLiteral("OME DO R"));
    // "NOME DO R" begins at the first description not below it, "NOME DO RECEBEDOR". Kept to
    // compare with the list after the refused search.
    const QStringList antes = descricoes(j.get());
    EXPECT_EQ(antes.first(), QStringLiteral("NOME DO RECEBEDOR"));
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_F2);
    // F2 switches the search to codes while the text is still "NOME DO R", which is no integer.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Erro: 'NOME DO R' não é um valor inteiro válido.")});
    // The failed switch is undone whole: same rows as before, and the box checked again.
    EXPECT_EQ(descricoes(j.get()), antes);
    EXPECT_TRUE(caixa->isChecked());

    // A digit searches codes; Enter hands the row back.
    pesquisa(j.get(), '2', QStringLiteral("8"));
    EXPECT_EQ(descricoes(j.get()).first(), QStringLiteral("CAMPO 28"));
    // The digit alone switched the search to codes: '2' and then "8" look for code 28, with no F2
    // pressed.
    EXPECT_FALSE(caixa->isChecked());
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_Return);
    // The caller reads the chosen code from this global after the lookup has closed.
    EXPECT_EQ(codigo_retorno, 28);
    EXPECT_FALSE(j->isVisible());
}

}  // namespace
}  // namespace zx
