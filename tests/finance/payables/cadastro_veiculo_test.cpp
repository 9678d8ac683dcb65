// The vehicle registration worked through its window on the template database: opening from the
// menu, typed codes, the plate rules, the row lock against another attachment, the pictures kept
// as files, the four lists with their Enter walk and their rules, and deletion taking the lists.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "forms/cadastro_itens.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/janela.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::test {
namespace cadastro_veiculo {

// Drives the vehicle window and its lookups as a user would and checks what each rule leaves on
// screen, in the database and on disk. The fixture lays down one brand, model, cost centre and
// accessory, sets the numbering and points the server folder at a temporary one. A case writes its
// vehicles by SQL, opens a window, works it through a Driver and compares the messages, the
// focused control and the stored rows. Answers and chosen files are queued before the click that
// needs them. The windows read process-wide globals such as codigo_retorno, texto_retorno and
// empresa_atual, so these have to be set before a window is created.
const QString kTela = QStringLiteral("frmcad_veiculo");

class CadastroVeiculoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // An ASSERT that fails inside the base SetUp returns from that function alone, and a skip
        // does the same. Without this check the inserts below would run against a database that
        // was not prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Order matters where one row refers to another: the model names brand 1, so the brand
        // goes in first. INATIVO '1' marks an active row here and '2' an inactive one, the reverse
        // of what the column name suggests.
        for (const char* sql : {
                 "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, 'VOLKSWAGEN', '1')",
                 "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) "
                 "VALUES (1, 1, 'GOL', 1, '1')",
                 "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA') "
                 "MATCHING (EMPRESA, CADASTRO)",
                 "INSERT INTO CAD_ACESSORIO_VEICULO (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'AR CONDICIONADO', '1')",
             }) {
            executa(sql);
        }
        // The company's vehicle numbering goes on past the vehicles the cases write by hand.
        executa("CREATE SEQUENCE CAD_VEICULO_001");
        // RESTART WITH 10 leaves 10 as the value already used, so the next code handed out is 11.
        // Cases write their own vehicles under small codes and do not meet the generated ones.
        executa("ALTER SEQUENCE CAD_VEICULO_001 RESTART WITH 10");
        ASSERT_TRUE(pasta_.isValid());
        // The window looks for its pictures below this folder, so each case starts with none and
        // leaves nothing behind.
        diretorio_servidor = pasta_.path();
        direitos(kTela, true, true, true);
        // With the flag off the window opens straight into registration. The menu case turns it on
        // to get the lookup first, and this line puts it back for the case that follows.
        mostra_botao_novo_consulta = false;
    }

    // Vehicle `codigo` of company 1, model 1, cost centre 1.
    void veiculo(int codigo, const QString& placa, const QString& inativo = QStringLiteral("1"),
                 const QString& status = QStringLiteral("Estoque"), int empresa = 1) {
        // %2 fills both the code and the description, so vehicle 3 is stored as 'VEICULO 3'. The
        // three texts go in through a single arg call, which replaces %3 to %5 in one pass and
        // does not search a text already put in for further markers.
        executa(QStringLiteral("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, CENTRO_CUSTO, "
                               "REDUCAO_CALCULO_ICMS, STATUS, INATIVO) VALUES (%1, %2, 'VEICULO %2', '%3', 1, 1, '10', '%4', '%5')")
                    .arg(empresa)
                    .arg(codigo)
                    .arg(placa, status, inativo)
                    .toStdString());
    }

    // Creates the window and shows it without blocking, so the case goes on while it is open; one
    // turn of the event loop lets the work queued by opening run. EXPECT is used because ASSERT
    // cannot return from a function that has a value to give back. The caller owns the window,
    // which closes with the pointer.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // A new vehicle with what every save requires typed.
    static void preencheNovo(Driver& d, const QString& descricao) {
        // The plate is left out because a save without one asks a question instead of refusing.
        // Cases that expect no message type a plate of their own.
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("edtmodelo_veiculo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtreducao_calculo_icms"), QStringLiteral("10"));
    }

    // Shows the stored vehicle through its code and presses "Alterar".
    static void altera(Driver& d, int codigo) {
        d.digita(QStringLiteral("edtcadastro"), QString::number(codigo));
        // Leaving the code field is what brings the stored vehicle into the window, so the focus
        // has to move before "Alterar" is pressed.
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
    }

    // Path of a stored picture: type "veiculo" and code 1 give picture/veiculo1.jpg below the
    // temporary folder.
    QString foto(const QString& tipo, int codigo) const {
        return QDir(pasta_.path()).filePath(QStringLiteral("picture/%1%2.jpg").arg(tipo).arg(codigo));
    }

    // Writes a small but real JPEG to be picked by the user. It lies beside the picture folder,
    // not in it, so it cannot be mistaken for a file the save wrote.
    QString jpeg() const {
        const QString f = QDir(pasta_.path()).filePath(QStringLiteral("escolhida.jpg"));
        QImage i(20, 10, QImage::Format_RGB32);
        i.fill(Qt::blue);
        EXPECT_TRUE(i.save(f, "JPG"));
        return f;
    }

    // Removed with its contents when the fixture is destroyed. GoogleTest builds a new fixture for
    // each case, so no picture passes from one to the next.
    QTemporaryDir pasta_;
};

// Both passes return code 0, meaning nothing was chosen; the "new record" flag alone decides
// whether the window stays. The first pass must also not use up a number, or the second would not
// show 11.
TEST_F(CadastroVeiculoTest, FromTheMenuTheLookupLeftWithoutAChoiceClosesTheWindowAndNovoOpensANewVehicle) {
    veiculo(1, QStringLiteral("ABC-1234"));
    for (const bool novo : {false, true}) {
        SCOPED_TRACE(novo);
        // Has to exist before the window is created, since the lookup opens as part of opening the
        // window and this callback plays the user's part in it.
        TelaQueAbre consulta(QStringLiteral("frmcons_veiculo"), [novo] {
            codigo_retorno = 0;
            novo_registro_consulta = novo;
        });
        mostra_botao_novo_consulta = true;
        auto j = abre();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(j->isVisible(), novo);
        if (novo) {
            Driver d(j.get());
            // The numbering was left at 10, so the new vehicle is offered 11 although vehicle 1 is
            // the highest one stored.
            EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("11"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
            EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
            EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        }
    }
}

// A code typed in a gap below the generator is kept; at or above it the generator's value goes.
TEST_F(CadastroVeiculoTest, ATypedCodeInAGapIsKeptAndOneAtOrAboveTheNextIsReplaced) {
    // The last value used is now 5, so the next is 6.
    executa("ALTER SEQUENCE CAD_VEICULO_001 RESTART WITH 5");
    veiculo(2, QStringLiteral("AAA-1111"));
    // Traced from there: 3 is free and below 6, so it is kept and the generator stays put; 6
    // equals the next value, so the generator's own 6 is stored; 20 lies above the next value, now
    // 7, and is replaced by 7. The order of the cases matters, as each save moves the numbering
    // for those after it.
    const struct {
        int digitado;
        int gravado;
    } casos[] = {{3, 3}, {6, 6}, {20, 7}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::number(c.digitado));
        // The counter keeps descriptions and plates apart (CARRO 1 with BBB-1001, CARRO 2 with
        // BBB-1002). A repeated plate would switch the window to the earlier vehicle, and a
        // repeated description would make the query below return more than one row.
        preencheNovo(d, QStringLiteral("CARRO %1").arg(++n));
        d.digita(QStringLiteral("edtplaca"), QStringLiteral("BBB-%1").arg(1000 + n));
        // The model's description is built from two tables, brand first and then model.
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_modelo_veiculo")), QStringLiteral("VOLKSWAGEN / GOL"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_centro_custo")), QStringLiteral("LOJA"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_VEICULO WHERE DESCRICAO = 'CARRO %1'").arg(n)),
                  QStringList{QString::number(c.gravado)});
    }
}

// The same plate is typed twice over: an active new vehicle gives way to the stored one, while one
// marked inactive may share the plate and keeps what was typed.
TEST_F(CadastroVeiculoTest, APlateOfAnActiveVehicleSwitchesToItUnlessTheNewOneIsInactive) {
    veiculo(1, QStringLiteral("ABC-1234"));
    for (const bool inativo : {false, true}) {
        SCOPED_TRACE(inativo);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("OUTRO"));
        // The mark has to be set before the plate is typed, because the plate is checked as its
        // field is left.
        if (inativo) {
            d.clica(QStringLiteral("cbinativo"));
        }
        d.digita(QStringLiteral("edtplaca"), QStringLiteral("ABC-1234"));
        // Moving on to the next field sets off the plate check; the event loop then gets a turn
        // before the result is read.
        d.foca(QStringLiteral("edtano_fabricacao"));
        QCoreApplication::processEvents();
        if (inativo) {
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("OUTRO"));
            EXPECT_NE(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
        } else {
            EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("VEICULO 1"));
            // "Alterar" enabled shows that the window has gone over to the stored vehicle and is
            // no longer entering a new one.
            EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        }
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// An empty plate or a lone hyphen asks; "Sim" goes back to the plate, "Não" saves without one.
TEST_F(CadastroVeiculoTest, AnEmptyPlateAsksAndCanBeSavedAfterNao) {
    const QString pergunta =
        QStringLiteral("Confirmação: Placa do Veículo não Informado. Desejas Informar a Placa do Veículo ?");
    for (const QString& placa : {QString(), QStringLiteral("-")}) {
        SCOPED_TRACE(placa.toStdString());
        // The pass before this one ended by saving a vehicle, and the count further down has to
        // start from zero.
        executa("DELETE FROM CAD_VEICULO");
        auto j = abre();
        Driver d(j.get());
        preencheNovo(d, QStringLiteral("SEM PLACA"));
        // In the first pass the plate field is not touched at all, so the question has to come
        // from the save and not from leaving the field.
        if (!placa.isEmpty()) {
            d.digita(QStringLiteral("edtplaca"), placa);
        }
        messages().answers = {true};
        d.clica(QStringLiteral("btngravar"));
        // Reading the messages also empties the list, which is why the second save below again
        // expects the question just once.
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(d.focado(), QStringLiteral("edtplaca"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO")), QStringList{"0"});
        messages().answers = {false};
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        // COALESCE gives '<vazia>' for NULL alone, so this proves that a lone hyphen is stored as
        // no plate and not as the character.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, COALESCE(PLACA, '<vazia>') FROM CAD_VEICULO")),
                  QStringList{"SEM PLACA|<vazia>"});
    }
}

TEST_F(CadastroVeiculoTest, AlterarOnAVehicleLockedByAnotherAttachmentGetsTheDatabaseMessageAndChangesNothing) {
    veiculo(1, QStringLiteral("ABC-1234"));
    // A second attachment with the same parameters as the application's own. Its update stays
    // uncommitted, so it holds the row while the window tries to take it.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    outra.defaultTransaction().start();
    {
        // The inner block destroys the statement before its transaction is rolled back.
        db::Statement st(outra, "UPDATE CAD_VEICULO SET DESCRICAO = 'NA OUTRA ESTACAO' WHERE EMPRESA = 1 AND CADASTRO = 1",
                         &outra.defaultTransaction());
        st.execute();
    }
    QString erro;
    // Keeps the text of the exception that reaches the window's error handler, so it can be
    // compared after the click.
    ui::Janela::defineTratadorErros([&erro](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    auto j = abre();
    Driver d(j.get());
    altera(d, 1);
    // Firebird words a row held by another transaction in either of these ways, so both are
    // accepted.
    EXPECT_TRUE(erro.contains(QStringLiteral("deadlock")) || erro.contains(QStringLiteral("lock conflict")))
        << erro.toStdString();
    // The failed lock leaves the window showing the vehicle and not changing it: "Gravar" stays
    // off, and "Alterar" stays on for another try.
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // Gives the row up and discards the other attachment's text, so what is read next is the
    // description as first inserted.
    outra.defaultTransaction().rollback();
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_VEICULO")), QStringList{"VEICULO 1"});
}

// Pictures go to their files at save; a holder left empty leaves no file under the code.
TEST_F(CadastroVeiculoTest, PicturesAreWrittenAtSaveAndDeletedWhenNoneIsLoaded) {
    veiculo(1, QStringLiteral("ABC-1234"));
    // QFile creates a file but not its folder, so the folder has to be there before the old
    // document is written.
    QDir().mkpath(QDir(pasta_.path()).filePath(QStringLiteral("picture")));
    {
        // The block closes the file before the window looks at it. A single "x" is not a picture,
        // so the document's holder stays empty and the save has to remove the file.
        QFile velho(foto(QStringLiteral("documento"), 1));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("x");
    }
    auto j = abre();
    Driver d(j.get());
    altera(d, 1);
    // The path the file choice will return; the choice itself is recorded as the "Arquivo:"
    // message checked after the save.
    messages().files = {jpeg()};
    d.clica(QStringLiteral("sbfoto_veiculo"));
    EXPECT_FALSE(QFile::exists(foto(QStringLiteral("veiculo"), 1)));  // nothing before the save
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Arquivo: JPEG Image File (*.jpg)|*.jpg")});
    // Loading the image proves that a readable picture was written, which a check for the file's
    // existence would not.
    EXPECT_FALSE(QImage(foto(QStringLiteral("veiculo"), 1)).isNull());
    EXPECT_FALSE(QFile::exists(foto(QStringLiteral("documento"), 1)));
    // Shown again, the stored picture comes back into its holder.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_FALSE(d.controle<QLabel>(QStringLiteral("imgfoto_veiculo"))->pixmap().isNull());
}


// The window's lists, as the family gives them: 0 accessories, 1 purchase tasks, 2 sale tasks,
// 3 costs.
forms::JanelaCadastroItens& listas(QDialog* j) {
    // The cast is not checked at run time, so pass only a dialog created as the vehicle
    // registration; the lookups and the observation dialog are other windows.
    return *static_cast<forms::JanelaCadastroItens*>(j);
}

// Types a cell of the list's current row, as its editor hands the text over.
void celula(QDialog* j, std::size_t lista, const char* campo, const QString& texto) {
    // The column is found by field name, so the order of the grid's columns does not matter here.
    // A refused value fails the case; steps that expect a refusal call setData themselves.
    auto& m = listas(j).grade(lista).modelo();
    ASSERT_TRUE(m.setData(m.index(m.linhaAtual(), m.colunaDoCampo(campo)), texto, Qt::EditRole));
}

// Sends the key to the list's own table and not to whatever has the focus, so a case names the
// list it is working in.
void enter(QDialog* j, std::size_t lista) {
    QTest::keyClick(listas(j).tabela(lista), Qt::Key_Return);
}

// Enter walks the lists in turn: an empty last row hands over to the next list, the last to the
// observation memo; rows left empty are dropped, an unknown accessory too, and "c" concludes.
TEST_F(CadastroVeiculoTest, EnterWalksTheListsDroppingEmptyRowsAndUnknownAccessories) {
    veiculo(1, QStringLiteral("ABC-1234"));
    auto j = abre();
    Driver d(j.get());
    altera(d, 1);
    d.foca(QStringLiteral("edtfrota_veiculo"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("dbacessorio_veiculo"));
    // SetUp stores accessory 1 and no other, so 99 is unknown. Two Enters go through the row after
    // each code, and the row holding 99 is gone by the time the list is left.
    for (const char* codigo : {"1", "99"}) {
        celula(j.get(), 0, "ACESSORIO_VEICULO", QLatin1String(codigo));
        enter(j.get(), 0);
        enter(j.get(), 0);
    }
    enter(j.get(), 0);  // an empty last row leaves the list
    EXPECT_EQ(d.focado(), QStringLiteral("dbpendencia_compra"));
    // A task concluded by "c", one left pending by any other text, and a row without a date.
    const struct {
        const char* descricao;
        const char* status;
    } tarefas[] = {{"trocar pneus", "c"}, {"lavar", "x"}};
    // Rows are posted and appended on the data directly instead of by Enter. No date is typed:
    // each new task brings its own, which is why both are stored with 2024-06-20.
    for (const auto& t : tarefas) {
        celula(j.get(), 1, "DESCRICAO", QLatin1String(t.descricao));
        celula(j.get(), 1, "STATUS", QLatin1String(t.status));
        listas(j.get()).itens(1).post();
        listas(j.get()).itens(1).append();
    }
    // The appended row already has a date, so it has to be cleared to make a row without one.
    celula(j.get(), 1, "DATA", QString());
    listas(j.get()).itens(1).post();  // the dateless row goes
    listas(j.get()).itens(1).append();
    // Puts the cursor in column 1 of the empty row, where Enter with nothing typed hands over to
    // the next list. From the date in column 0 it would take one Enter more, as the sale tasks
    // below show.
    listas(j.get()).tabela(1)->setCurrentIndex(listas(j.get()).grade(1).modelo().index(
        listas(j.get()).grade(1).modelo().linhaAtual(), 1));
    enter(j.get(), 1);
    EXPECT_EQ(d.focado(), QStringLiteral("dbpendencia_venda"));
    enter(j.get(), 2);  // the date a new task starts with
    enter(j.get(), 2);  // no description: the costs
    EXPECT_EQ(d.focado(), QStringLiteral("dbdespesa"));
    celula(j.get(), 3, "DESCRICAO", QStringLiteral("pintura"));
    // Typed with a decimal comma: 150,5 is stored as 150.5 and shown in the total with two
    // decimals.
    celula(j.get(), 3, "VALOR", QStringLiteral("150,5"));
    listas(j.get()).itens(3).post();
    listas(j.get()).itens(3).append();
    listas(j.get()).tabela(3)->setCurrentIndex(listas(j.get()).grade(3).modelo().index(
        listas(j.get()).grade(3).modelo().linhaAtual(), 1));
    enter(j.get(), 3);
    EXPECT_EQ(d.focado(), QStringLiteral("meobservacao"));
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbtotal_despesa"))->text(), QStringLiteral("T.O.T.A.L. ==> 150,50"));
    // In the memo Enter breaks the line.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    d.tecla(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fim"));
    EXPECT_EQ(d.texto(QStringLiteral("meobservacao")), QStringLiteral("OK\nFIM"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = mensagens();
    EXPECT_EQ(m, QStringList()) << m.join(QLatin1Char('\n')).toStdString();
    // A single row with SEQ 1: accessory 99 left neither a row nor a gap.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VEICULO, SEQ, ACESSORIO_VEICULO FROM CAD_IT_VEICULO_ACESSORIO")),
              QStringList{"1|1|1"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, STATUS, DATA FROM CAD_IT_VEICULO_PENDENCIA_COMPRA ORDER BY SEQ")),
              (QStringList{"TROCAR PNEUS|Concluida|2024-06-20", "LAVAR|Pendente|2024-06-20"}));
    // The sale task row held nothing but the date it started with, which is not enough to be
    // stored.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_VEICULO_PENDENCIA_VENDA")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, VALOR, COALESCE(DOCUMENTO, '') FROM CAD_IT_VEICULO_DESPESA")),
              QStringList{"PINTURA|150.5|"});
}

// A cost copied from an expense or an order is refused for change and deletion, naming it;
// deleting the vehicle takes every list with it, copies too.
TEST_F(CadastroVeiculoTest, CopiedCostsAreRefusedHereAndGoWithTheDeletedVehicle) {
    veiculo(1, QStringLiteral("ABC-1234"));
    // DOCUMENTO and NUMERO tell where a cost came from: 'DS' with 41 is named as expense 41, and
    // 'OC' with 7, in the next row, as purchase order 7.
    executa("INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR, DOCUMENTO, NUMERO, "
            "FORNECEDOR) VALUES (1, 1, 1, '2024-06-01', 'COMBUSTIVEL', 200, 'DS', 41, 30)");
    executa("INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR, DOCUMENTO, NUMERO, "
            "FORNECEDOR) VALUES (1, 1, 2, '2024-06-02', 'PNEUS', 350, 'OC', 7, 30)");
    executa("INSERT INTO CAD_IT_VEICULO_ACESSORIO (EMPRESA, VEICULO, SEQ, ACESSORIO_VEICULO) VALUES (1, 1, 1, 1)");
    executa("INSERT INTO CAD_IT_VEICULO_PENDENCIA_COMPRA (EMPRESA, VEICULO, SEQ, DATA, DESCRICAO, STATUS) "
            "VALUES (1, 1, 1, '2024-06-01', 'REVISAO', 'Pendente')");
    executa("INSERT INTO CAD_IT_VEICULO_PENDENCIA_VENDA (EMPRESA, VEICULO, SEQ, DATA, DESCRICAO, STATUS) "
            "VALUES (1, 1, 1, '2024-06-01', 'LAVAR', 'Pendente')");
    auto j = abre();
    Driver d(j.get());
    altera(d, 1);
    // The total counts copied costs as well: 200 + 350 = 550.
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbtotal_despesa"))->text(), QStringLiteral("T.O.T.A.L. ==> 550,00"));
    const QString alterar = QStringLiteral("Somente é possível alterar as Despesas que foram Cadastradas no Veículo");
    const QString excluir = QStringLiteral("Somente é possível excluir as Despesas que foram Cadastradas no Veículo");
    // Row in the list, counted from 0 in SEQ order, and the first part of the message, which ends
    // in a carriage return and is followed by the sentence for change or for deletion.
    const struct {
        int linha;
        QString origem;
    } copias[] = {{0, QStringLiteral("Atenção: A Referida Despesa foi Gerada a partir do Lançamento da Despesa Nº 41\r")},
                  {1, QStringLiteral("Atenção: A Referida Despesa foi Gerada a partir do Lançamento da Ordem de Compra Nº 7\r")}};
    auto* grade = listas(j.get()).tabela(3);
    for (const auto& c : copias) {
        SCOPED_TRACE(c.linha);
        d.foca(QStringLiteral("dbdespesa"));
        auto& m = listas(j.get()).grade(3).modelo();
        // The data's current row and the table's current cell are moved together, so that the
        // refusal speaks of the row meant.
        m.vaiPara(c.linha);
        grade->setCurrentIndex(m.index(c.linha, 1));
        // False from setData means the model did not take the text; the reason arrives as a
        // message.
        EXPECT_FALSE(m.setData(m.index(c.linha, 1), QStringLiteral("OUTRA"), Qt::EditRole));
        QStringList v = mensagens();
        EXPECT_EQ(v, QStringList{c.origem + alterar}) << v.join(QLatin1Char('|')).toStdString();
        // Positioned again so that the Delete key falls on the same row, whatever the refused
        // change did to the position.
        m.vaiPara(c.linha);
        grade->setCurrentIndex(m.index(c.linha, 1));
        QTest::keyClick(grade, Qt::Key_Delete);
        v = mensagens();
        EXPECT_EQ(v, QStringList{c.origem + excluir}) << v.join(QLatin1Char('|')).toStdString();
    }
    d.clica(QStringLiteral("btnlimpar"));
    messages().answers = {true};
    // Neither the refused changes nor the refused deletions reached the table.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_IT_VEICULO_DESPESA ORDER BY SEQ")),
              (QStringList{"COMBUSTIVEL", "PNEUS"}));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    // Answers the confirmation of the deletion; the vehicle is shown but was not put into change
    // first.
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    // Each text completes "SELECT COUNT(*) FROM", so the first one can carry its own WHERE.
    for (const char* t : {"CAD_VEICULO WHERE CADASTRO = 1", "CAD_IT_VEICULO_DESPESA", "CAD_IT_VEICULO_ACESSORIO",
                          "CAD_IT_VEICULO_PENDENCIA_COMPRA", "CAD_IT_VEICULO_PENDENCIA_VENDA"}) {
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)), QStringList{"0"}) << t;
    }
}

// A stored cost with more decimals than the list shows stays as stored when its cell is left as
// it was; a cost typed is taken in cents, thousands dots and all; a text that is no number is
// said and changes nothing.
TEST_F(CadastroVeiculoTest, ACostCellLeftAsItWasKeepsTheStoredValue) {
    veiculo(1, QStringLiteral("ABC-1234"));
    for (const char* sql : {"INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR) "
                            "VALUES (1, 1, 1, '2024-06-01', 'PINTURA', 150.125)",
                            "INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR) "
                            "VALUES (1, 1, 2, '2024-06-02', 'PNEUS', 20)",
                            "INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR) "
                            "VALUES (1, 1, 3, '2024-06-03', 'LAVAGEM', 30.5)"}) {
        executa(sql);
    }
    auto j = abre();
    Driver d(j.get());
    altera(d, 1);
    d.foca(QStringLiteral("dbdespesa"));
    auto& m = listas(j.get()).grade(3).modelo();
    // One row for each way of leaving a cost cell: given back as the editor showed it, typed as a
    // number, and typed as a word. The last field lists the messages expected.
    const struct {
        int linha;
        const char* digitado;  // none: the editor's own text given back
        QStringList avisos;
    } passos[] = {
        {0, nullptr, {}},
        {1, "1.234,567", {}},
        {2, "trinta", {QStringLiteral("Atenção: 'trinta' não é um Valor Válido.")}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.linha);
        m.vaiPara(p.linha);
        // This local index hides the helper function of the same name inside the loop. The helper
        // would not fit anyway, since it fails the case when a text is refused.
        const QModelIndex celula = m.index(p.linha, m.colunaDoCampo("VALOR"));
        m.setData(celula, p.digitado ? QVariant(QString::fromLatin1(p.digitado)) : m.data(celula, Qt::EditRole),
                  Qt::EditRole);
        EXPECT_EQ(mensagens(), p.avisos);
        // Posting after each step, the untouched row included, gives a value rounded for display
        // the chance to be stored, which is what must not happen.
        listas(j.get()).itens(3).post();
    }
    d.clica(QStringLiteral("btngravar"));
    const QStringList v = mensagens();
    EXPECT_EQ(v, QStringList()) << v.join(QLatin1Char('\n')).toStdString();
    // Row 1 keeps its third decimal; in row 2 "1.234,567" is read with the dot as thousands and
    // the comma as decimals, then rounded to 1234.57; row 3 still has its 30.5 after "trinta" was
    // turned down.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR FROM CAD_IT_VEICULO_DESPESA ORDER BY SEQ")),
              (QStringList{"150.125", "1234.57", "30.5"}));
}

// Codes and text colours of the lookup's rows, top down ("1|black").
QStringList linhasConsulta(QDialog* j) {
    auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
    QStringList l;
    for (int i = 0; i < m->rowCount(); ++i) {
        // Pure red counts as red; a different colour, or no colour given by the model, is reported
        // as black.
        const QColor cor = m->index(i, 0).data(Qt::ForegroundRole).value<QColor>();
        l << m->index(i, 0).data().toString().trimmed() + (cor == QColor(Qt::red) ? QStringLiteral("|red") : QStringLiteral("|black"));
    }
    return l;
}

// The status filter keeps a sold vehicle out of "( F7 ) Estoque" even with its plate typed;
// inactive vehicles show, in red, only with F12; F10 shows every status.
TEST_F(CadastroVeiculoTest, TheLookupFiltersByStatusAndShowsInactiveVehiclesInRedOnlyWithF12) {
    // One vehicle for each reason to be left out: 2 is inactive, 3 is sold and 4 belongs to
    // company 2, so 4 appears in none of the lists below.
    veiculo(1, QStringLiteral("AAA-1111"));
    veiculo(2, QStringLiteral("BBB-2222"), QStringLiteral("2"));
    veiculo(3, QStringLiteral("CCC-3333"), QStringLiteral("1"), QStringLiteral("Vendido"));
    veiculo(4, QStringLiteral("DDD-4444"), QStringLiteral("1"), QStringLiteral("Estoque"), 2);
    // The lookup takes its search text from this global when it opens. The plate is that of the
    // sold vehicle, yet the first list shows vehicle 1 alone.
    texto_retorno = QStringLiteral("CCC-3333");
    auto j = criaTela(QStringLiteral("frmcons_veiculo"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    EXPECT_EQ(linhasConsulta(j.get()), QStringList{"1|black"});
    // The steps build on one another, because F12 is a switch that stays as set while the other
    // keys choose the status. It is on from the first step, so F10 includes vehicle 2; the second
    // F12 takes it out again with every status still shown. F9 selects a status that none of these
    // vehicles has.
    const struct {
        int tecla;
        QStringList linhas;
    } passos[] = {{Qt::Key_F12, {"1|black", "2|red"}},
                  {Qt::Key_F8, {"3|black"}},
                  {Qt::Key_F10, {"1|black", "2|red", "3|black"}},
                  {Qt::Key_F12, {"1|black", "3|black"}},
                  {Qt::Key_F9, {}},
                  {Qt::Key_F7, {"1|black"}}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.tecla);
        d.tecla(p.tecla);
        EXPECT_EQ(linhasConsulta(j.get()), p.linhas);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// An accessory registered from one company is listed in every other.
TEST_F(CadastroVeiculoTest, AnAccessoryIsVisibleInEveryCompany) {
    // The accessory from SetUp was inserted without a company, and the lookup has to find that
    // same row under both.
    for (const int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        empresa_atual = empresa;
        // A search text left over from an earlier case would otherwise be picked up by this
        // lookup.
        texto_retorno.clear();
        auto j = criaTela(QStringLiteral("frmcons_acessorio_veiculo"));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        const auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
        // ASSERT, because the next line reads row 0 and needs it to exist.
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("AR CONDICIONADO"));
    }
    empresa_atual = 1;
}

// The observation dialog: "Limpar" brings back the text handed in, typing goes upper case, a
// second Enter in a row leaves the memo taking its line break back, "Gravar" hands the text on
// and "Sair" leaves it untouched.
TEST_F(CadastroVeiculoTest, TheObservationDialogRestoresHandsOnOrKeepsTheText) {
    for (const bool grava : {true, false}) {
        SCOPED_TRACE(grava);
        // The global carries the text both ways, in when the dialog opens and out on "Gravar". It
        // is set in each pass because the first one overwrites it.
        observacao_documento = QStringLiteral("PRIMEIRA LINHA");
        auto j = criaTela(QStringLiteral("frmobservacao"));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        EXPECT_EQ(d.focado(), QStringLiteral("meobservacao"));
        QTest::keyClicks(d.achaControle(QStringLiteral("meobservacao")), QStringLiteral(" e mais"));
        EXPECT_EQ(d.texto(QStringLiteral("meobservacao")), QStringLiteral("PRIMEIRA LINHA E MAIS"));
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(d.texto(QStringLiteral("meobservacao")), QStringLiteral("PRIMEIRA LINHA"));
        // Pressing "Limpar" moved the focus away, and the keys that follow have to reach the memo
        // again.
        d.foca(QStringLiteral("meobservacao"));
        d.tecla(Qt::Key_Return);
        QTest::keyClicks(d.achaControle(QStringLiteral("meobservacao")), QStringLiteral("segunda"));
        // The first of these two Enters adds a line break; the second, coming straight after it,
        // removes that break and leaves the memo. The text therefore ends at "SEGUNDA" with no
        // empty line behind it.
        d.tecla(Qt::Key_Return);
        d.tecla(Qt::Key_Return);
        EXPECT_NE(d.focado(), QStringLiteral("meobservacao"));
        EXPECT_EQ(d.texto(QStringLiteral("meobservacao")), QStringLiteral("PRIMEIRA LINHA\nSEGUNDA"));
        d.clica(grava ? QStringLiteral("btngravar") : QStringLiteral("btnsair"));
        // Leaving by "Sair" keeps the original text although the memo held the longer one at that
        // moment.
        EXPECT_EQ(observacao_documento, grava ? QStringLiteral("PRIMEIRA LINHA\nSEGUNDA") : QStringLiteral("PRIMEIRA LINHA"));
    }
}

}  // namespace cadastro_veiculo
}  // namespace zx::test
