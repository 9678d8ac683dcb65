// The keys of the person's list grids: Delete's questions, entering a grid of a person only
// shown, the exits by Enter, column skipping, the lookups by F4, and the channels' icons.

#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace zx::pessoa_grades_teste {

using test::Driver;
using Estado = db::ClientDataSet::State;

// Drives the list grids of person 60, a client and carrier with rows in every list, by keyboard
// and by cell. SetUp stores the rows; abrePessoa shows the person, changed or only shown,
// entraNaGrade brings a grid up and focuses it, and vaiPara picks the cell. The tests then compare
// the grid's focus and column with the dataset behind it, which lista_pessoa finds by table name.
// Entering a grid of a changed person starts a new row, so tests that need the stored row cancel
// first.
class PessoaGradesTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        servidorAntes_ = diretorio_servidor;
        diretorio_servidor = dir.path();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (2, 'MARINGA', 'PR', 1058)");
        // UPDATE OR INSERT, since the state may already be in the table; either way SP ends up
        // with the name the F4 test expects to be filled in.
        executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('SP', 'SAO PAULO')");
        executa("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1', "
                "IE_RG_OBRIGATORIO_PESSOA = '1', UTILIZA_CARTAO_FIDELIDADE = '2'");
        dm->qryempresa.refresh();
        // Person 50 is the partner that person 60's partner list refers to and the code the
        // partner lookup hands back. Its name, PARCEIRO, appears in the question Delete asks.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, ENDERECO, NUMERO_ENDERECO, BAIRRO, EMAIL, "
                "TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) "
                "VALUES (50, 'PARCEIRO', 1, 'RUA B', '2', 'CENTRO', 'p@x.com', '1', '1', '1', '1', '1', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, ENDERECO, NUMERO_ENDERECO, BAIRRO, EMAIL, "
                "TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) "
                "VALUES (60, 'TRANSPORTES', 1, 'RUA A', '1', 'CENTRO', 't@x.com', '2', '1', '1', '1', '2', '2')");
        executa("INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, INATIVO) "
                "VALUES (60, 1, 555, 'Nao')");
        executa("INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, TARA) "
                "VALUES (60, 1, 'Reboque', 'AAA-1111', 900)");
        executa("INSERT INTO CAD_IT_PESSOA_PRAZO_TRANSP (CADASTRO, SEQ, ESTADO, NOME_ESTADO, PRAZO_ENTREGA) "
                "VALUES (60, 1, 'PR', 'PARANA', 2)");
        executa("INSERT INTO CAD_IT_PESSOA_TRANSP_PARCEIRO (CADASTRO, SEQ, PARCEIRO, IDENTIFICACAO) "
                "VALUES (60, 1, 50, 'T60')");
        executa("INSERT INTO CAD_IT_PESSOA_TRANSP_FILIAIS (CADASTRO, SEQ, CIDADE, FILIAL) VALUES (60, 1, 1, 'LDA')");
        // The sequences leave a gap at 2 on purpose. A new channel takes 5, one past the highest,
        // where counting the three rows would give 4 and collide with FEIRA.
        for (const char* canal : {"(60, 1, 'SITE')", "(60, 3, 'LOJA')", "(60, 4, 'FEIRA')"}) {
            executa(std::string("INSERT INTO CAD_IT_PESSOA_CANAL_PARCEIRO (CADASTRO, SEQ, NOME) VALUES ") + canal);
        }
    }
    void TearDown() override {
        diretorio_servidor = servidorAntes_;
        CadastroTest::TearDown();
    }
    // Person 60 on screen, changed ("Alterar") or only shown.
    std::unique_ptr<QDialog> abrePessoa(bool alterando) {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("60"));
        // Moving the focus off the code is what loads the person; "Alterar" below needs that row
        // to be there already.
        d.foca(QStringLiteral("edtnome"));
        if (alterando) {
            d.clica(QStringLiteral("btnalterar"));
        }
        // Empties the messages of the opening, so that each test compares just its own.
        test::mensagens();
        return j;
    }
    static void entraNaGrade(Driver& d, const char* grade) {
        // A Qt widget that is not shown cannot hold the keyboard focus, so the grid is brought
        // into view before it is focused.
        pessoa::mostra_controle(d.achaControle(QLatin1String(grade)));
        d.foca(QLatin1String(grade));
    }
    static QTableView* grade(Driver& d, const char* nome) { return d.controle<QTableView>(QLatin1String(nome)); }
    // A cell of the grid (of the current row, or of `linha`) made current as a click does.
    static void vaiPara(Driver& d, const char* nome, int coluna, int linha = -1) {
        auto* g = grade(d, nome);
        // Without `linha` the current row is kept; when no cell is current, row() is -1 and max()
        // turns it into row 0. The column found afterwards may differ from `coluna`, because
        // read-only columns pass the cell on.
        g->setCurrentIndex(g->model()->index(linha >= 0 ? linha : std::max(g->currentIndex().row(), 0), coluna));
    }
    QTemporaryDir dir;
    QString servidorAntes_;
};

TEST_F(PessoaGradesTest, DeleteAsksEachListsQuestionAndLeavesANewRow) {
    auto j = abrePessoa(true);
    Driver d(j.get());
    const struct {
        const char* tabela;
        const char* grade;
        const char* pergunta;
        int proxima;  // the sequence a new row takes
    } casos[] = {
        {"CAD_IT_PESSOA_CARTAO_FIDELIDADE", "dbgcartao_fidelidade",
         "Desejas Realmente Excluir o Nº do Cartão Fidelidade 555 do Cliente ?", 2},
        {"CAD_VEICULO_TRANSPORTADORA", "dbgveiculos", "Desejas Realmente Excluir o Veículo Placa: AAA-1111 da Transportadora ?", 2},
        {"CAD_IT_PESSOA_PRAZO_TRANSP", "dbgprazos", "Deseja realemente excluir o registro de prazo do estado de PARANA?", 2},
        {"CAD_IT_PESSOA_TRANSP_PARCEIRO", "dbgtransp_parceiro",
         "Deseja realemente excluir a identificação da transportadora no parceiro PARCEIRO?", 2},
        {"CAD_IT_PESSOA_TRANSP_FILIAIS", "dbgfiliais", "Deseja realemente excluir o registro?", 2},
        {"CAD_IT_PESSOA_CANAL_PARCEIRO", "dbgcanais", "Deseja realemente excluir o canal SITE?", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        // The same dataset the grid shows, so its state and count can be checked without going
        // through the cells.
        auto* ds = pessoa::lista_pessoa(j.get(), c.tabela);
        entraNaGrade(d, c.grade);
        ASSERT_EQ(ds->state(), Estado::Insert);  // entering a changed person's grid starts a row
        EXPECT_EQ(ds->field(1).asInteger(), c.proxima);
        EXPECT_EQ(ds->field(0).asInteger(), 60);
        // Drops the row that entering started. Otherwise the cursor would leave a half-filled row,
        // and the count below would not be that of the stored ones.
        ds->cancel();
        ds->first();
        const int antes = ds->recordCount();
        // Both keys are pressed before the messages are read. The single question found then
        // belongs to the plain Delete, which shows that Ctrl+Delete asked nothing.
        d.tecla(Qt::Key_Delete, Qt::ControlModifier);  // never deletes
        d.tecla(Qt::Key_Delete);                       // answered "Não"
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Confirmação: ") + QString::fromUtf8(c.pergunta)});
        // Even after "Não" the grid moves to a new row, so it has to be cancelled again before
        // counting.
        EXPECT_EQ(ds->state(), Estado::Insert);
        EXPECT_EQ(d.focado(), QLatin1String(c.grade));
        ds->cancel();
        EXPECT_EQ(ds->recordCount(), antes);
        ds->first();
        test::messages().answers = {true};
        d.tecla(Qt::Key_Delete);
        test::mensagens();
        EXPECT_EQ(ds->state(), Estado::Insert);
        ds->cancel();
        // One row fewer than before: the lists with a single row go from 1 to 0, the channels from
        // 3 to 2.
        EXPECT_EQ(ds->recordCount(), antes - 1);
        // Leaves the grid, so that the next case enters its own grid from outside and the entry
        // rule runs again.
        d.foca(QStringLiteral("edtnome"));
    }
}

TEST_F(PessoaGradesTest, APersonOnlyShownSendsTheFocusOnAndKeepsItsRows) {
    auto j = abrePessoa(false);
    Driver d(j.get());
    const struct {
        const char* grade;
        // Where the focus lands when the grid is entered without "Alterar". Five grids send it
        // elsewhere; the loyalty grid keeps it, which is why it is looked at separately below.
        const char* foco;
    } casos[] = {
        {"dbgveiculos", "edttra_redespacho"}, {"dbgprazos", "btnalterar"},    {"dbgtransp_parceiro", "btnalterar"},
        {"dbgfiliais", "btnalterar"},         {"dbgcanais", "btnalterar"},    {"dbgcartao_fidelidade", "dbgcartao_fidelidade"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grade);
        entraNaGrade(d, c.grade);
        EXPECT_EQ(d.focado(), QLatin1String(c.foco));
        d.foca(QStringLiteral("edtnome"));
    }
    // The loyalty grid is entered, but no row starts and Delete asks nothing.
    auto* cartoes = pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_CARTAO_FIDELIDADE");
    entraNaGrade(d, "dbgcartao_fidelidade");
    EXPECT_EQ(cartoes->state(), Estado::Browse);
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(cartoes->recordCount(), 1);
    // Nor do the lookups open.
    test::TelaSubstituta estados(QStringLiteral("frmcons_aliquota_icms_estado"), 0, QStringLiteral("SP"));
    d.tecla(Qt::Key_F4);
    entraNaGrade(d, "dbgprazos");
    EXPECT_EQ(estados.aberturas, 0);
}

TEST_F(PessoaGradesTest, EnterOnTheLastEmptyRowLeavesEachGridForItsNextPlace) {
    auto j = abrePessoa(true);
    Driver d(j.get());
    const struct {
        const char* tabela;
        const char* grade;
        // The column from which Enter leaves the grid while the row is still empty. It differs
        // from grid to grid: 1 for the cards, 2 for the vehicles and 3 for the branches.
        int coluna;
        const char* destino;
    } casos[] = {
        {"CAD_IT_PESSOA_CARTAO_FIDELIDADE", "dbgcartao_fidelidade", 1, "edtcli_dados_referencia_01"},
        {"CAD_VEICULO_TRANSPORTADORA", "dbgveiculos", 2, "edttra_redespacho"},
        {"CAD_IT_PESSOA_PRAZO_TRANSP", "dbgprazos", 2, "dbgtransp_parceiro"},
        {"CAD_IT_PESSOA_TRANSP_PARCEIRO", "dbgtransp_parceiro", 2, "btngravar"},
        {"CAD_IT_PESSOA_TRANSP_FILIAIS", "dbgfiliais", 3, "btngravar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grade);
        auto* ds = pessoa::lista_pessoa(j.get(), c.tabela);
        entraNaGrade(d, c.grade);
        vaiPara(d, c.grade, c.coluna);
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QLatin1String(c.destino));
        // The empty row did not stay; the stored one did.
        EXPECT_NE(ds->state(), Estado::Insert);
        // SetUp stores one row in each of these lists, so 1 means that the started row is gone and
        // the stored one was not touched.
        EXPECT_EQ(ds->recordCount(), 1);
        d.foca(QStringLiteral("edtnome"));
    }
    // On a stored row Enter walks the columns; on the channel's icon it is swallowed.
    entraNaGrade(d, "dbgprazos");
    auto* prazos = pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_PRAZO_TRANSP");
    // Entering started an empty row, on which Enter would leave the grid; cancelling it puts the
    // cursor back on the stored row of PARANA.
    prazos->cancel();
    prazos->first();
    vaiPara(d, "dbgprazos", 0);
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(grade(d, "dbgprazos")->currentIndex().column(), 2);  // past the state's name
    entraNaGrade(d, "dbgcanais");
    vaiPara(d, "dbgcanais", 1);
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("dbgcanais"));
    EXPECT_EQ(grade(d, "dbgcanais")->currentIndex().column(), 1);
}

TEST_F(PessoaGradesTest, ReadOnlyColumnsHandOverAndLeftReturnsToTheKey) {
    auto j = abrePessoa(true);
    Driver d(j.get());
    entraNaGrade(d, "dbgveiculos");
    EXPECT_EQ(grade(d, "dbgveiculos")->currentIndex().column(), 1);  // a new vehicle starts at "Tipo"
    const struct {
        const char* grade;
        int lida;
        // The column that should be current after column `lida` is selected. In the branches' grid
        // both 1 and 2 lead to 3, so two read-only columns in a row are jumped at once.
        int segue;
    } casos[] = {{"dbgprazos", 1, 2}, {"dbgtransp_parceiro", 1, 2}, {"dbgfiliais", 1, 3}, {"dbgfiliais", 2, 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grade);
        entraNaGrade(d, c.grade);
        vaiPara(d, c.grade, c.lida);
        EXPECT_EQ(grade(d, c.grade)->currentIndex().column(), c.segue);
        d.foca(QStringLiteral("edtnome"));
    }
    for (const char* g : {"dbgtransp_parceiro", "dbgfiliais"}) {
        SCOPED_TRACE(g);
        entraNaGrade(d, g);
        vaiPara(d, g, grade(d, g)->model()->columnCount() - 1);
        // A plain step left would land on a read-only column, which hands the cell forward again:
        // in the branches' grid from 3 to 2 and back to 3. Going straight to column 0 avoids that
        // trap.
        d.tecla(Qt::Key_Left);
        EXPECT_EQ(grade(d, g)->currentIndex().column(), 0);
        d.foca(QStringLiteral("edtnome"));
    }
}

// A vehicle typed into the carrier's grid, cell by cell as a clerk does (Enter after each), is
// in the table after "Gravar", under the carrier and the next internal code.
TEST_F(PessoaGradesTest, AVehicleTypedIntoTheCarriersGridIsStored) {
    auto j = abrePessoa(true);
    Driver d(j.get());
    entraNaGrade(d, "dbgveiculos");
    auto* g = grade(d, "dbgveiculos");
    ASSERT_EQ(g->currentIndex().column(), 1);
    // Types one cell and confirms it. The focused widget is looked up again for every key, because
    // the first letter opens an editor that takes the focus from the grid; processEvents then lets
    // the move to the next cell finish.
    const auto celula = [](const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // One text for each of the columns 1 to 6, in the order Enter walks them: type, plate, state,
    // tare, capacity in kilograms and in cubic metres.
    for (const QString& texto : {QStringLiteral("T"), QStringLiteral("BRA2E19"), QStringLiteral("sp"),
                                 QStringLiteral("7500"), QStringLiteral("12000"), QStringLiteral("60")}) {
        celula(texto);
    }
    EXPECT_EQ(test::mensagens(), QStringList());
    test::messages().answers = {true};
    d.clica(QStringLiteral("btngravar"));
    test::mensagens();
    // Shows what the columns made of the typing: "T" became Tração, BRA2E19 got its hyphen and
    // "sp" its capitals. Row 1 is the stored trailer, with its empty fields unchanged.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, ESTADO_PLACA, TARA, "
                                    "CAPACIDADE_KG, CAPACIDADE_M3 FROM CAD_VEICULO_TRANSPORTADORA ORDER BY 2")),
              (QStringList{QStringLiteral("60|1|Reboque|AAA-1111|<null>|900|<null>|<null>"),
                           QString::fromUtf8("60|2|Tração|BRA-2E19|SP|7500|12000|60")}));

    // A trailer typed without its capacity: its message, nothing written, the row kept to correct.
    j = abrePessoa(true);
    Driver d2(j.get());
    entraNaGrade(d2, "dbgveiculos");
    for (const QString& texto : {QStringLiteral("R"), QStringLiteral("CCC1D23"), QStringLiteral("PR"),
                                 QStringLiteral("800")}) {
        celula(texto);
    }
    test::mensagens();
    d2.clica(QStringLiteral("btngravar"));
    // The warning is the sole message: the capacity is checked before the question about saving is
    // asked, so no answer is queued for it.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Capacidade em Quilogramas não Informada ou Inválida. Verifique...")});
    // Still the two vehicles from before; the third exists just in the window's dataset, whose
    // plate is compared next.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO_TRANSPORTADORA")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(pessoa::lista_pessoa(j.get(), "CAD_VEICULO_TRANSPORTADORA")->fieldByName("PLACA").asString(),
              QStringLiteral("CCC-1D23"));
}

// A vehicle typed without its type, left by Enter on the plate as the grid's exit does, is still
// the clerk's: "Gravar" shows the first check it fails and writes nothing, the row kept to correct.
TEST_F(PessoaGradesTest, AVehicleTypedWithoutItsTypeIsToldAtTheSaveNotDropped) {
    const struct {
        const char* nome;
        // The plate comes last in both cases, because Enter on column 2 of a row without a type is
        // what leaves the grid.
        std::vector<std::pair<int, QString>> celulas;  // column, text; Enter after each
        QString mensagem;
    } casos[] = {
        {"placa", {{2, QStringLiteral("BRA2E19")}}, QStringLiteral("Atenção: Tara não Informada ou Inválida. Verifique...")},
        {"tara e placa", {{4, QStringLiteral("7500")}, {2, QStringLiteral("BRA2E19")}},
         QStringLiteral("Atenção: Tipo não Informado ou Inválido. Verifique...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abrePessoa(true);
        Driver d(j.get());
        entraNaGrade(d, "dbgveiculos");
        for (const auto& [coluna, texto] : c.celulas) {
            vaiPara(d, "dbgveiculos", coluna);
            for (const QChar ch : texto) {
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        // The focus has left the grid, as it does for an empty row. The difference is that this
        // row holds typed data and so has to survive the exit.
        EXPECT_EQ(d.focado(), QStringLiteral("edttra_redespacho"));
        test::messages().answers = {true};
        d.tecla(Qt::Key_F10);
        const QStringList ditas = test::mensagens();
        // Only the last message is compared, since others may come before it; value() gives an
        // empty text for an empty list, so a silent save fails the comparison instead of crashing.
        EXPECT_EQ(ditas.value(ditas.size() - 1), c.mensagem) << ditas.join(u'|').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO_TRANSPORTADORA")), QStringList{"1"});
        auto* veiculos = pessoa::lista_pessoa(j.get(), "CAD_VEICULO_TRANSPORTADORA");
        // Still an unposted row with its plate, so the clerk can return to it and add what is
        // missing.
        EXPECT_EQ(veiculos->state(), Estado::Insert);
        EXPECT_EQ(veiculos->fieldByName("PLACA").asString(), QStringLiteral("BRA-2E19"));
    }
}

// Columns with a pick list offer it, and a letter typed there goes through the column's rule.
// A point typed in the vehicles' columns after the plate is the decimal comma: "1.5" is one and a
// half, not fifteen.
TEST_F(PessoaGradesTest, APointTypedAfterThePlateIsTheDecimalComma) {
    auto j = abrePessoa(true);
    Driver d(j.get());
    entraNaGrade(d, "dbgveiculos");
    auto* g = grade(d, "dbgveiculos");
    auto* veiculos = pessoa::lista_pessoa(j.get(), "CAD_VEICULO_TRANSPORTADORA");
    for (const auto& [coluna, campo] : {std::pair{5, "CAPACIDADE_KG"}, std::pair{6, "CAPACIDADE_M3"}}) {
        SCOPED_TRACE(campo);
        vaiPara(d, "dbgveiculos", coluna, 0);
        // Opens the cell's editor directly. The keys are then sent to that editor, so the point
        // passes through the column's own input handling and is not set as a finished value.
        g->edit(g->currentIndex());
        auto* editor = g->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1.5"));
        // Taking the focus back from the editor ends the editing and hands the text to the
        // dataset; read earlier, the field would still hold its old value.
        g->setFocus();
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(veiculos->fieldByName(campo).asFloat(), 1.5);
    }
}

TEST_F(PessoaGradesTest, PickListColumnsOfferTheirItemsAndTakeATypedLetter) {
    auto j = abrePessoa(true);
    Driver d(j.get());
    const struct {
        const char* tabela;
        const char* grade;
        int coluna;
        const char* campo;
        // What is typed into the box: one letter where the column completes it, "s" to "Sim" and
        // "r" to "Reboque", and the whole word for the owner's type.
        const char* letra;
        QStringList itens;
        const char* gravado;
    } casos[] = {
        {"CAD_IT_PESSOA_CARTAO_FIDELIDADE", "dbgcartao_fidelidade", 1, "INATIVO", "s",
         {QStringLiteral("Sim"), QStringLiteral("Nao")}, "Sim"},
        {"CAD_VEICULO_TRANSPORTADORA", "dbgveiculos", 1, "TIPO", "r",
         {QString::fromUtf8("Tração"), QStringLiteral("Reboque")}, "Reboque"},
        {"CAD_VEICULO_TRANSPORTADORA", "dbgveiculos", 10, "TIPO_PROPRIETARIO", "Outros",
         {QStringLiteral("TAC - Agregado"), QStringLiteral("TAC - Independente"), QStringLiteral("Outros")}, "Outros"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        entraNaGrade(d, c.grade);
        vaiPara(d, c.grade, c.coluna);
        auto* g = grade(d, c.grade);
        g->edit(g->currentIndex());
        auto* lista = g->viewport()->findChild<QComboBox*>();
        ASSERT_NE(lista, nullptr);
        // Only an editable combo box has a line edit, so typing here relies on the list accepting
        // text as well as a choice.
        auto* texto = lista->lineEdit();
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i) {
            itens << lista->itemText(i);
        }
        // Compares the order of the items too, not just their presence.
        EXPECT_EQ(itens, c.itens);
        QTest::keyClicks(texto, QLatin1String(c.letra));
        g->setFocus();  // leaving the box hands the text over
        QCoreApplication::processEvents();
        EXPECT_EQ(pessoa::lista_pessoa(j.get(), c.tabela)->fieldByName(c.campo).asString(), QString::fromUtf8(c.gravado));
        // The changed row is dropped so that the next case starts clean; the vehicles' grid is
        // used by two cases in a row.
        pessoa::lista_pessoa(j.get(), c.tabela)->cancel();
        d.foca(QStringLiteral("edtnome"));
    }
}

TEST_F(PessoaGradesTest, F4OnTheFirstColumnFillsTheRowFromItsLookup) {
    auto j = abrePessoa(true);
    Driver d(j.get());
    // Kept to check that the global title returns to this window's once the lookup has closed.
    const QString titulo = j->windowTitle();
    {
        // A state handed back by its text; a longer text changes nothing.
        test::TelaSubstituta estados(QStringLiteral("frmcons_aliquota_icms_estado"), 0, QStringLiteral("SP"));
        entraNaGrade(d, "dbgprazos");
        d.tecla(Qt::Key_F4);
        auto* prazos = pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_PRAZO_TRANSP");
        EXPECT_EQ(estados.aberturas, 1);
        EXPECT_EQ(estados.codigo_recebido, 0);
        EXPECT_EQ(prazos->fieldByName("ESTADO").asString(), QStringLiteral("SP"));
        EXPECT_EQ(prazos->fieldByName("NOME_ESTADO").asString(), QStringLiteral("SAO PAULO"));
        EXPECT_EQ(titulo_tela_atual, titulo);
        d.foca(QStringLiteral("edtnome"));
    }
    {
        test::TelaSubstituta estados(QStringLiteral("frmcons_aliquota_icms_estado"), 0, QStringLiteral("SAO PAULO"));
        auto* prazos = pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_PRAZO_TRANSP");
        entraNaGrade(d, "dbgprazos");
        // Now the stored row is used. It has a state to lose, so an answer that is wrongly
        // accepted would show.
        prazos->cancel();
        prazos->first();
        vaiPara(d, "dbgprazos", 0);
        d.tecla(Qt::Key_F4);
        // The lookup is opened with the name from the current row. The long answer "SAO PAULO" is
        // not taken as a state, so the row keeps PR.
        EXPECT_EQ(estados.texto_recebido, QStringLiteral("PARANA"));
        EXPECT_EQ(prazos->fieldByName("ESTADO").asString(), QStringLiteral("PR"));
        d.foca(QStringLiteral("edtnome"));
    }
    const struct {
        const char* tela;
        const char* tabela;
        const char* grade;
        // The code the lookup hands back. 50 and 2 exist and bring their names along; 999 does
        // not, and then the code and the names end up empty, which reads as "|" or "||".
        int resposta;
        const char* campo;
        const char* nome;
        QString esperado;
    } casos[] = {
        {"frmcons_pessoa", "CAD_IT_PESSOA_TRANSP_PARCEIRO", "dbgtransp_parceiro", 50, "PARCEIRO", "NOME_PARCEIRO",
         QStringLiteral("50|PARCEIRO")},
        {"frmcons_pessoa", "CAD_IT_PESSOA_TRANSP_PARCEIRO", "dbgtransp_parceiro", 999, "PARCEIRO", "NOME_PARCEIRO",
         QStringLiteral("|")},
        {"frmcons_cidade", "CAD_IT_PESSOA_TRANSP_FILIAIS", "dbgfiliais", 2, "CIDADE", "NOME_CIDADE",
         QStringLiteral("2|MARINGA|PR")},
        {"frmcons_cidade", "CAD_IT_PESSOA_TRANSP_FILIAIS", "dbgfiliais", 999, "CIDADE", "NOME_CIDADE",
         QStringLiteral("||")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.grade) + " " + std::to_string(c.resposta));
        test::TelaSubstituta consulta(QLatin1String(c.tela), c.resposta);
        // Both globals are set to the opposite of what is expected after F4. The checks below then
        // prove that the key set them itself and did not find them left over.
        origem_dados.clear();
        consulta_clientes = true;
        entraNaGrade(d, c.grade);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
        auto* ds = pessoa::lista_pessoa(j.get(), c.tabela);
        // Code and name are joined into one text, so one comparison covers both; for a city the
        // state is added, as in "2|MARINGA|PR".
        QString linha = ds->fieldByName(c.campo).asString() + QLatin1Char('|') + ds->fieldByName(c.nome).asString();
        if (std::string(c.campo) == "CIDADE") {
            linha += QLatin1Char('|') + ds->fieldByName("ESTADO").asString();
        } else {
            EXPECT_TRUE(consulta_convenios);  // agreement partners only
            EXPECT_FALSE(consulta_clientes);
        }
        EXPECT_EQ(linha, c.esperado);
        ds->cancel();
        d.foca(QStringLiteral("edtnome"));
    }
}

TEST_F(PessoaGradesTest, ChannelIconsAreTheirOwnFilesAndAChosenPictureBecomesOne) {
    const QString pasta = dir.filePath(QStringLiteral("Foto/Canal/Canal_60"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QImage vermelha(16, 16, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    ASSERT_TRUE(vermelha.save(pasta + QStringLiteral("/01.bmp"), "BMP"));
    // PNG data under a .bmp name: the icon has to be recognised by its content, since the
    // extension would mislead.
    ASSERT_TRUE(vermelha.save(pasta + QStringLiteral("/04.bmp"), "PNG"));  // any picture under the name
    // SEQ 3 has no file: its cell is empty and SEQ 4 still shows its own.
    auto j = abrePessoa(true);
    Driver d(j.get());
    auto* g = grade(d, "dbgcanais");
    pessoa::mostra_controle(g);
    // Tells from the painted grid whether the icon is there: it grabs the viewport and looks at
    // one pixel, 10 from the cell's left edge and halfway down. The limits leave room for the
    // slight colour change of JPEG.
    const auto temIcone = [g](int linha) {
        const QRect r = g->visualRect(g->model()->index(linha, 1));
        const QImage tela = g->viewport()->grab().toImage();
        const QColor c = tela.pixelColor(r.left() + 10, r.center().y());
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;  // a JPEG's red is near red
    };
    // Rows 0, 1 and 2 are the sequences 1, 3 and 4. An icon chosen by row number instead of
    // sequence would look for 02 and 03 and leave the last row empty.
    EXPECT_TRUE(temIcone(0));
    EXPECT_FALSE(temIcone(1));
    EXPECT_TRUE(temIcone(2));

    // F4 on the icon of "LOJA": the chosen picture is copied under 03.bmp and the row shows it.
    const QString escolhida = dir.filePath(QStringLiteral("escolhida.jpg"));
    ASSERT_TRUE(vermelha.save(escolhida, "JPG"));
    entraNaGrade(d, "dbgcanais");
    auto* canais = pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_CANAL_PARCEIRO");
    // Leaves the new row, so that row 1 is the stored "LOJA" with sequence 3, the number the
    // copied file has to carry.
    canais->cancel();
    vaiPara(d, "dbgcanais", 1, 1);
    const auto escolhe = [&](Driver& f) {
        auto* dialogo = static_cast<QFileDialog*>(f.janela());
        dialogo->setDirectory(dir.path());
        dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(escolhida);
        static_cast<QDialog*>(dialogo)->accept();
    };
    // No file exists under 03 yet, so the picture is taken without a question; the messages
    // checked below stay empty.
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); }, {escolhe}), QStringList{QStringLiteral("dlgicone_canal")});
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/03.bmp")));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(canais->state(), Estado::Insert);  // a new row follows
    // Paints at once, so that the icon check does not depend on a paint event still waiting in the
    // queue.
    g->viewport()->repaint();
    EXPECT_TRUE(temIcone(1));
    // A second choice over an existing file asks first; "Não" keeps the old one.
    d.foca(QStringLiteral("dbgcanais"));  // back from the dialog
    canais->cancel();
    vaiPara(d, "dbgcanais", 1, 0);
    // The size before the second choice is the yardstick: the same size afterwards is taken as the
    // sign that the old icon was kept.
    const auto tamanho = QFileInfo(pasta + QStringLiteral("/01.bmp")).size();
    // No answer is queued this time, so the question about replacing the picture is answered with
    // "Não".
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); }, {escolhe}), QStringList{QStringLiteral("dlgicone_canal")});
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Confirmação: Deseja substituir a foto selecionada?")});
    EXPECT_EQ(QFileInfo(pasta + QStringLiteral("/01.bmp")).size(), tamanho);
}

}  // namespace zx::pessoa_grades_teste
