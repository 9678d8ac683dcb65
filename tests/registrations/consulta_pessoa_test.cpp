// The person lookup over a fixture of every role: captions and role boxes by the caller's
// flags, the role conditions, the search modes, and the row colours.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Loads ten persons into the database, opens the window frmcons_pessoa under chosen role flags and
// compares the grid's codes, captions, boxes and colours with written-out lists. SetUp turns the
// table below into INSERT statements and clears the flags; a test then calls papeis before abre,
// because the window works from the flags in force when it opens. codigos reads the grid back, and
// pesquisa drives the search window that a key typed in the grid brings up. The flags,
// codigo_retorno and titulo_tela_atual are globals shared with the window, so a test sets those it
// depends on.
struct Pessoa {
    int codigo;
    // Plain text and not SQL: SetUp doubles the apostrophes. It is read as Latin-1, so an accented
    // name in a UTF-8 source would arrive garbled.
    const char* nome;
    // SetUp splits this on a comma followed by a space, then at the first equals sign, so no value
    // may contain that pair of characters. Values are pasted into the SQL as they stand: text
    // brings its own quotes, a number such as VEN_EMPRESA=1 goes bare.
    const char* colunas;  // further columns and their values: "TIPO_CLIENTE='2'"
};

// One person per role case, named so that name order is code order.
const Pessoa kPessoas[] = {
    {1, "ANA CLIENTE", "TIPO_CLIENTE='2', CLI_INATIVO='1', CNPJ_CPF='529.982.247-25', EMAIL='ana@exemplo.com'"},
    {2, "BRUNO CLIENTE INATIVO", "TIPO_CLIENTE='2', CLI_INATIVO='2', CLI_SPC='2'"},
    {3, "CARLOS FORNECEDOR LTDA", "TIPO_FORNECEDOR='2', FOR_INATIVO='1', CNPJ_CPF='11.222.333/0001-81'"},
    {4, "DANIEL VENDEDOR SEM EMPRESA", "TIPO_VENDEDOR='2', VEN_INATIVO='1'"},
    {5, "EVA VENDEDORA", "TIPO_VENDEDOR='2', VEN_INATIVO='1', VEN_EMPRESA=1"},
    {6, "FABIO FUNCIONARIO", "TIPO_FUNCIONARIO='2', FUN_INATIVO='1', FUN_EMPRESA=1"},
    {7, "GUSTAVO FUNCIONARIO FILIAL", "TIPO_FUNCIONARIO='2', FUN_INATIVO='1', FUN_EMPRESA=2"},
    {8, "HELENA TRANSPORTES LTDA", "TIPO_TRANSPORTADORA='2', TRA_INATIVO='1'"},
    {9, "IVO CONVENIO", "TIPO_CONVENIO='2'"},
    {10, "JOANA D'ARC", "TIPO_CLIENTE='2', CLI_INATIVO='1', CLI_BLOQUEAR_VENDA_CREDIARIO='2'"},
};

// Works on exactly the persons of kPessoas, so the tests can compare whole lists of codes instead
// of looking for single rows.
class ConsultaPessoaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Any other person left in the table would turn up in the expected lists.
        executa("DELETE FROM CAD_PESSOA");
        // Person 7 refers to this company through FUN_EMPRESA=2. He is missing from every expected
        // list, while person 6, with FUN_EMPRESA=1, is listed.
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', 'FILIAL', '1')");
        for (const auto& p : kPessoas) {
            QString nome = QString::fromLatin1(p.nome);
            // Doubled for the SQL literal: JOANA D'ARC is written as 'JOANA D''ARC'.
            nome.replace(QLatin1Char('\''), QStringLiteral("''"));
            const QString colunas = QString::fromLatin1(p.colunas);
            // Both lists grow in step, each entry with a leading comma. For person 9 they become
            // ", TIPO_CONVENIO" and ", '2'", which gives (CADASTRO, NOME, TIPO_CONVENIO) VALUES
            // (9, 'IVO CONVENIO', '2').
            QString nomes, valores;
            for (const QString& par : colunas.split(QStringLiteral(", "))) {
                nomes += QStringLiteral(", ") + par.section(QLatin1Char('='), 0, 0);
                // With no end index, section returns everything after the first equals sign, so a
                // further one inside the value would survive.
                valores += QStringLiteral(", ") + par.section(QLatin1Char('='), 1);
            }
            // Each arg call fills the lowest number still open, so the order of the calls matters.
            // The name and the values share one call, which keeps a percent sign in the name from
            // being taken for a placeholder.
            executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME%1) VALUES (%2, '%3'%4)")
                        .arg(nomes)
                        .arg(p.codigo)
                        .arg(nome, valores)
                        .toStdString());
        }
        // The flags outlive a test, so the ones set by the test before are cleared here.
        papeis({});
    }
    // Sets exactly the role flags named ("C" clients, "F", "V", "U" employees, "T", "O" agreements).
    static void papeis(const QString& quais) {
        // All six flags are assigned, so a letter left out switches its role off. The letters are
        // matched in upper case.
        consulta_clientes = quais.contains(QLatin1Char('C'));
        consulta_fornecedores = quais.contains(QLatin1Char('F'));
        consulta_vendedores = quais.contains(QLatin1Char('V'));
        consulta_funcionarios = quais.contains(QLatin1Char('U'));
        consulta_transportadoras = quais.contains(QLatin1Char('T'));
        consulta_convenios = quais.contains(QLatin1Char('O'));
    }
    // Keeps the text before the first bar of each grid line, in grid order, so a comparison with
    // the result checks the sorting as well as the content.
    static QStringList codigos(QWidget* j) {
        QStringList l;
        for (const QString& linha : test::linhasGrade(j)) {
            l << linha.section(QLatin1Char('|'), 0, 0);
        }
        return l;
    }
    // The first key goes to the grid and the rest to the edtprocura field of the search window it
    // opens. That first key counts as part of the text: 'j' followed by "OANA D'" searches for
    // JOANA D'.
    static void pesquisa(QWidget* j, char tecla, const QString& resto) {
        test::comJanelas([&] { QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), tecla); },
                         {[&](Driver& p) {
                             // An empty resto types nothing, so a search for '5' alone is
                             // confirmed with just that digit.
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                             p.tecla(Qt::Key_Return);
                         }});
    }
};

// Opens a new window for each set of flags, compares it as it opens and again after F12. One flag
// hides the role group and ticks that role's box; several flags, or none, show the group with
// cbtipo_todos ticked.
TEST_F(ConsultaPessoaTest, CaptionRoleBoxesAndListedPersonsFollowTheFlags) {
    struct Caso {
        const char* flags;
        const char* titulo;
        const char* coluna;
        bool grupo;
        const char* marcada;    // the ticked box
        QStringList visiveis;   // role boxes shown (with the group)
        // Codes in the grid right after opening, without the inactive persons.
        QStringList listados;
        // Codes after F12. Under "C" person 2, with CLI_INATIVO='2', joins 1 and 10; where a role
        // has no inactive person the list stays as it was.
        QStringList com_inativos;
    };
    const QString todos = QStringLiteral("cbtipo_todos");
    const Caso casos[] = {
        {"C", "Consulta dos Clientes", "Razão Social / Nome do Cliente", false, "cbtipo_cliente", {}, {"1", "10"},
         {"1", "2", "10"}},
        {"F", "Consulta dos Fornecedores", "Razão Social / Nome do Fornecedor", false, "cbtipo_fornecedor", {},
         {"3"}, {"3"}},
        // a seller without a company is listed under its own role
        {"V", "Consulta dos Vendedores", "Nome do Vendedor", false, "cbtipo_vendedor", {}, {"4", "5"}, {"4", "5"}},
        {"U", "Consulta dos Funcionários", "Nome do Funcionário", false, "cbtipo_funcionario", {}, {"6"}, {"6"}},
        {"T", "Consulta das Transportadoras", "Razão Social / Nome da Transportadora", false,
         "cbtipo_transportadora", {}, {"8"}, {"8"}},
        {"O", "Consulta dos Convênios", "Razão Social / Nome do Convênio", false, "cbtipo_convenio", {}, {"9"},
         {"9"}},
        // ... but not among all roles
        {"CV", "Consulta das Pessoas", "Razão Social / Nome da Pessoa", true, "cbtipo_todos",
         {"cbtipo_cliente", "cbtipo_vendedor"}, {"1", "5", "10"}, {"1", "2", "5", "10"}},
        // no flag at all: every role
        {"", "Consulta das Pessoas", "Razão Social / Nome da Pessoa", true, "cbtipo_todos",
         {"cbtipo_cliente", "cbtipo_fornecedor", "cbtipo_vendedor", "cbtipo_funcionario", "cbtipo_transportadora",
          "cbtipo_convenio"},
         {"1", "3", "5", "6", "8", "9", "10"}, {"1", "2", "3", "5", "6", "8", "9", "10"}},
    };
    const QStringList caixas{"cbtipo_cliente",     "cbtipo_fornecedor",     "cbtipo_vendedor",
                             "cbtipo_funcionario", "cbtipo_transportadora", "cbtipo_convenio"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.flags);
        papeis(QString::fromLatin1(c.flags));
        // The window has to be opened after papeis. It is owned by j and goes away at the end of
        // the pass, so no case inherits ticks or the F12 state from another.
        auto j = abre(QStringLiteral("frmcons_pessoa"));
        Driver d(j.get());
        // Captions are read as UTF-8 because they hold accents; flags and box names are plain
        // ASCII and go through Latin-1.
        EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(titulo_tela_atual, QString::fromUtf8(c.titulo));
        auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
        // Column 1 is the name column, whose caption changes with the role.
        EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8(c.coluna));
        EXPECT_EQ(d.visivel(QStringLiteral("gbfiltro")), c.grupo);
        EXPECT_TRUE(d.controle<QCheckBox>(QString::fromLatin1(c.marcada))->isChecked());
        // With one flag the whole group is hidden, so visiveis is left empty in those rows and is
        // not compared.
        if (c.grupo) {
            for (const QString& caixa : caixas) {
                EXPECT_EQ(d.visivel(caixa), c.visiveis.contains(caixa)) << caixa.toStdString();
            }
        }
        EXPECT_EQ(codigos(j.get()), c.listados);
        // F12 adds the inactive persons to the window already open.
        d.tecla(Qt::Key_F12);
        EXPECT_EQ(codigos(j.get()), c.com_inativos);
        // The suppliers' CNPJ column shows only with their box ticked.
        EXPECT_EQ(grade->isColumnHidden(2), QByteArray(c.marcada) != "cbtipo_fornecedor");
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

// The boxes act as alternatives: ticking one unticks the box ticked before, and cbtipo_todos
// brings back the persons of all the flagged roles.
TEST_F(ConsultaPessoaTest, TickingARoleListsOnlyItFromTheTop) {
    papeis(QStringLiteral("CFT"));
    auto j = abre(QStringLiteral("frmcons_pessoa"));
    Driver d(j.get());
    // With C, F and T set these are the clients 1 and 10, supplier 3 and carrier 8. Client 2 is
    // inactive and stays out.
    EXPECT_EQ(codigos(j.get()), (QStringList{"1", "3", "8", "10"}));
    d.clica(QStringLiteral("cbtipo_transportadora"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbtipo_todos"))->isChecked());
    EXPECT_EQ(codigos(j.get()), QStringList{"8"});
    d.clica(QStringLiteral("cbtipo_fornecedor"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbtipo_transportadora"))->isChecked());
    EXPECT_EQ(codigos(j.get()), QStringList{"3"});
    // Column 2 has to follow a box ticked by hand too, and not just the role the window opens
    // with.
    EXPECT_FALSE(d.controle<QTableView>(QStringLiteral("dbconsulta"))->isColumnHidden(2));
    d.clica(QStringLiteral("cbtipo_todos"));
    EXPECT_EQ(codigos(j.get()), (QStringList{"1", "3", "8", "10"}));
}

// One window goes through the modes in turn, and each step relies on the mode left by the one
// before, so the order of the blocks matters.
TEST_F(ConsultaPessoaTest, EachSearchModeFindsItsRows) {
    papeis(QStringLiteral("CFVUTO"));
    auto j = abre(QStringLiteral("frmcons_pessoa"));
    Driver d(j.get());
    // "*" searches names containing the text, quotes and all.
    pesquisa(j.get(), '*', QStringLiteral("LTDA"));
    EXPECT_EQ(codigos(j.get()), (QStringList{"3", "8"}));
    // The apostrophe has to reach the query without ending its string, and the lower-case j still
    // has to find an upper-case name.
    pesquisa(j.get(), 'j', QStringLiteral("OANA D'"));
    EXPECT_EQ(codigos(j.get()), QStringList{"10"});
    // D'A occurs only in the middle of JOANA D'ARC, so finding her shows that the text need not
    // stand at the start of the name.
    pesquisa(j.get(), '*', QStringLiteral("D'A"));
    EXPECT_EQ(codigos(j.get()), QStringList{"10"});
    // A digit: codes from it on.
    pesquisa(j.get(), '5', {});
    // The digit alone left the name mode; no function key was pressed.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    // Code 7 is missing although it is above 5: the role conditions go on applying during a
    // search.
    EXPECT_EQ(codigos(j.get()), (QStringList{"5", "6", "8", "9", "10"}));
    // The trade name box keeps a digit in its own mode.
    d.tecla(Qt::Key_F3);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbfantasia"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    // CNPJ/CPF: the formatted number, compared whole.
    d.tecla(Qt::Key_F5);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfantasia"))->isChecked());
    // The digits are typed bare, 1 and then 1222333000181, while person 3 is stored as
    // 11.222.333/0001-81. The punctuation has to be supplied on the way to the comparison.
    pesquisa(j.get(), '1', QStringLiteral("1222333000181"));
    EXPECT_EQ(codigos(j.get()), QStringList{"3"});
    pesquisa(j.get(), '1', QStringLiteral("1444777000161"));
    // Nobody in the fixture has this number. The grid has to become empty instead of keeping
    // person 3 from the search before, and one message is raised.
    EXPECT_EQ(codigos(j.get()), QStringList());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: CNPJ / CPF da Pessoa Inexistente. Verifique...")});
    // E-mail: kept in lower case.
    d.tecla(Qt::Key_F6);
    QString visto;
    // The same steps as pesquisa, written out because the field has to be read between the typing
    // and the Enter.
    test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), 'a'); },
                     {[&](Driver& p) {
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("na@"));
                         visto = p.texto(QStringLiteral("edtprocura"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(visto, QStringLiteral("ana@"));
    // value(0) gives an empty string for an empty list, so a failed search fails the check instead
    // of reading out of range. Rows after the first are not compared.
    EXPECT_EQ(codigos(j.get()).value(0), QStringLiteral("1"));
    d.clica(QStringLiteral("btnselecionar"));
    // The button answers with the current row, which is the one the search has just found.
    EXPECT_EQ(codigo_retorno, 1);
}

// F4 searches by the city's name, F2 by the person's name again; Enter in the grid returns the
// row's code, Esc returns none.
TEST_F(ConsultaPessoaTest, TheCityAndNameKeysEnterAndEscape) {
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
    // Only persons 3 and 8 are given the city, so a search for LONDRINA must list these two and no
    // others.
    executa("UPDATE CAD_PESSOA SET CIDADE = 1 WHERE CADASTRO IN (3, 8)");
    papeis(QStringLiteral("CFVUTO"));
    auto j = abre(QStringLiteral("frmcons_pessoa"));
    Driver d(j.get());
    d.tecla(Qt::Key_F4);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbcidade"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    pesquisa(j.get(), 'L', QStringLiteral("ONDRINA"));
    EXPECT_EQ(codigos(j.get()), (QStringList{"3", "8"}));
    d.tecla(Qt::Key_F2);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbcidade"))->isChecked());
    pesquisa(j.get(), 'H', QStringLiteral("ELENA"));
    // Only the top row is compared: HELENA has to lead, whatever follows her.
    EXPECT_EQ(codigos(j.get()).value(0), QStringLiteral("8"));
    // Set to zero so that the 8 expected below can only come from the Enter key.
    codigo_retorno = 0;
    QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 8);
    EXPECT_FALSE(j->isVisible());

    // No person has this code. Finding it untouched after Esc shows that neither opening nor
    // leaving the window wrote to the global.
    codigo_retorno = -5;
    auto k = abre(QStringLiteral("frmcons_pessoa"));
    // Makes sure the window is visible before Esc; on a hidden window the last check would pass
    // without the key doing anything.
    k->show();
    QTest::keyClick(k->findChild<QTableView*>(QStringLiteral("dbconsulta")), Qt::Key_Escape);
    EXPECT_EQ(codigo_retorno, -5);
    EXPECT_FALSE(k->isVisible());
}

// The first window has the overdue switch on and the second has it off, over the same receivables.
// The text colour follows the client's own marks and the background follows the debts, so one row
// can carry both.
TEST_F(ConsultaPessoaTest, RowColoursAndTheOverdueBackground) {
    executa("UPDATE CAD_EMPRESA SET MOSTRA_CLIENTE_EM_ATRASO = '2' WHERE CADASTRO = 1");
    // Client 10 owes 50 since three days ago, the only overdue amount here. Dates count from
    // CURRENT_DATE, so the test holds on whatever day it runs.
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
            "VENCIMENTO, SALDO, NUMERO_DOCUMENTO) VALUES (1, '001', 'NF', 10, 1, '1', 1, CURRENT_DATE - 3, 50, 1)");
    // paid, or not yet due: not overdue
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
            "VENCIMENTO, SALDO, NUMERO_DOCUMENTO) VALUES (1, '001', 'NF', 1, 2, '1', 1, CURRENT_DATE - 3, 0, 2)");
    // Client 1 now has one debt past its date with nothing left to pay and one of 10 still three
    // days ahead. A lookup that tested only the date, or only the balance, would colour row 0.
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
            "VENCIMENTO, SALDO, NUMERO_DOCUMENTO) VALUES (1, '001', 'NF', 1, 3, '1', 1, CURRENT_DATE + 3, 10, 3)");
    // Has to follow the UPDATE and precede the opening, so that the window sees the new switch.
    carrega_dados_sessao();
    papeis(QStringLiteral("C"));
    auto j = abre(QStringLiteral("frmcons_pessoa"));
    Driver d(j.get());
    EXPECT_TRUE(d.visivel(QStringLiteral("lblatraso")));
    d.tecla(Qt::Key_F12);
    // The checks below go by row number: 0 is client 1, 1 is client 2 and 2 is client 10. A
    // different list would make them meaningless, hence ASSERT.
    ASSERT_EQ(codigos(j.get()), (QStringList{"1", "2", "10"}));
    auto* m = d.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
    const auto texto = [&](int linha) { return m->index(linha, 1).data(Qt::ForegroundRole).value<QColor>(); };
    // Returns the raw variant, because a row with no background gives an invalid one and a
    // conversion to QColor would hide the difference.
    const auto fundo = [&](int linha) { return m->index(linha, 1).data(Qt::BackgroundRole); };
    EXPECT_EQ(texto(0), QColor(Qt::black));
    EXPECT_EQ(texto(1), QColor(Qt::blue));  // inactive comes before the credit bureau
    // Client 10 has CLI_BLOQUEAR_VENDA_CREDIARIO='2', which colours the text; the yellow below
    // comes from the overdue 50.
    EXPECT_EQ(texto(2), QColor(128, 0, 128));
    EXPECT_FALSE(fundo(0).isValid());
    EXPECT_FALSE(fundo(1).isValid());
    EXPECT_EQ(fundo(2).value<QColor>(), QColor(Qt::yellow));
    // Closes the first window before its settings change. d works on that window, so the second
    // part has its own dk and mk.
    j.reset();
    // The bureau colour on an active customer; no overdue column without the switch.
    executa("UPDATE CAD_PESSOA SET CLI_INATIVO = '1' WHERE CADASTRO = 2");
    executa("UPDATE CAD_EMPRESA SET MOSTRA_CLIENTE_EM_ATRASO = '1' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    auto k = abre(QStringLiteral("frmcons_pessoa"));
    Driver dk(k.get());
    EXPECT_FALSE(dk.visivel(QStringLiteral("lblatraso")));
    auto* mk = dk.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
    // Row 1 is still client 2. Now active, he is listed without F12, and the blue gives way to the
    // red of CLI_SPC='2'.
    EXPECT_EQ(mk->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Client 10 still owes the overdue 50, so only the switch can have taken the background away.
    EXPECT_FALSE(mk->index(2, 1).data(Qt::BackgroundRole).isValid());
}

// The switch trades the trade name, both its column and its search box, for the phone and contact
// columns.
TEST_F(ConsultaPessoaTest, ContactColumnsFollowTheCompanySwitch) {
    papeis(QStringLiteral("C"));
    for (bool contato : {false, true}) {
        SCOPED_TRACE(contato);
        // Starting from a std::string makes the joins legal, since two char pointers cannot be
        // added.
        executa(std::string("UPDATE CAD_EMPRESA SET LISTAR_CONTATO_CONS_CLIENTE = '") + (contato ? "2" : "1") +
                "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        auto j = abre(QStringLiteral("frmcons_pessoa"));
        Driver d(j.get());
        auto* g = d.controle<QTableView>(QStringLiteral("dbconsulta"));
        EXPECT_EQ(g->isColumnHidden(3), contato);   // trade name
        EXPECT_EQ(g->isColumnHidden(5), !contato);  // second phone
        EXPECT_EQ(g->isColumnHidden(8), !contato);  // purchasing contact
        EXPECT_EQ(d.visivel(QStringLiteral("cbfantasia")), !contato);
        // The name column gives up 140 pixels, from 380 to 240, when the contact columns show.
        EXPECT_EQ(g->columnWidth(1), contato ? 240 : 380);
    }
}

}  // namespace
}  // namespace zx
