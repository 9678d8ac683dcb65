// The seven filter rows of the receivable reports, through a small report over the titles that
// declares them: what each row refuses on leaving its field and on "Filtrar", the titles each
// selects, the chart-of-accounts range, pasted letters, the lookups and registrations they open
// and the lines they print in the filter heading.

#include "finance/banking/filtros_contas_receber.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace zx::bancario {
namespace {

using test::Driver;

// Drives the filter rows through a real window on a database: the fixture stores six titles that
// differ in seller, cost centre, account and so on, and each window test ticks a row's box, types
// or pastes a code, presses Enter or "Filtrar", and compares the messages, the fields and the
// titles left in query1. Window and tests also meet in global state, such as filtro_relatorio,
// titulo_tela_atual and the person selection, so a test sets those values before the step it
// checks. The range function is tested by itself at the end, without a window.
const char* const kTelaTitulosFiltrados = "frmrel_contas_receber_por_cliente_resumido";

// A report over the titles with the seven rows and nothing else of its own.
class RelTitulosFiltrados : public forms::JanelaRelatorio {
public:
    // The base class takes the whole declaration in its constructor, before any member of this
    // class exists, so a lambda called on the spot builds it.
    RelTitulosFiltrados()
        : forms::JanelaRelatorio([] {
              forms::DeclaracaoRelatorio d;
              d.tela = QString::fromLatin1(kTelaTitulosFiltrados);
              d.titulo = QStringLiteral("Relatório dos Títulos a Receber Filtrados");
              d.titulo_relatorio = QStringLiteral("Relação dos Títulos a Receber");
              // Has to match the alias that consulta() gives MOV_CONTAS_RECEBER, since the
              // conditions come back written on it, as in "R.PLANO_CONTAS BETWEEN".
              d.alias = QStringLiteral("R");
              d.codigos = filtros_contas_receber();
              d.colunas = {{QStringLiteral("Número"), "NUMERO", 60, report::Align::Right},
                           {QStringLiteral("Cliente"), "CLIENTE", 60, report::Align::Right},
                           {QStringLiteral("Plano de Contas"), "PLANO_CONTAS", 120},
                           {QStringLiteral("Valor"), "VALOR", 90, report::Align::Right, QStringLiteral(",0.00"), true}};
              return d;
          }()) {}

protected:
    std::string consulta(const std::string& filtro) const override {
        // No column of CL is selected; the join brings the customer's columns, such as CLI_ROTA,
        // within reach of the filter text. That text is glued straight after the join condition,
        // so it must start with a blank, as " WHERE ..." does. The order by NUMERO is what lets
        // the tests compare titles as ordered lists.
        return "SELECT R.NUMERO, R.CLIENTE, R.PLANO_CONTAS, R.VALOR FROM MOV_CONTAS_RECEBER R "
               "LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE" +
               filtro + " ORDER BY R.NUMERO";
    }
};

// What the shared state said when a lookup or registration opened.
struct AberturaTelaFiltros {
    bool clientes, fornecedores, vendedores, funcionarios, transportadoras, convenios;
    QString origem;
    QString filtro;
    int cliente, fornecedor;
    bool cadastra_fornecedor, altera_fornecedor, cadastra_transportadora, altera_transportadora;
};

// A child screen standing in for a lookup or a registration: records each opening and answers a
// code (or a text) as a lookup does; it leaves another caption and screen in force, as a real one
// would.
class TelaObservadaFiltros {
public:
    // The registered factory keeps a pointer to this object, so the object must stay where it is
    // and outlive any dialog opened under the name.
    TelaObservadaFiltros(const QString& nome, int codigo = 0, QString texto = {}) : nome_(nome) {
        registerScreen(nome, [this, codigo, texto](QWidget* pai) -> std::unique_ptr<QDialog> {
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(nome_);
            // The zero timer fires once the dialog's event loop runs, so the globals are read
            // after the caller has finished preparing them and the dialog closes itself without a
            // user. Tying the timer to the dialog cancels it if the dialog is destroyed first.
            QTimer::singleShot(0, d.get(), [this, p = d.get(), codigo, texto] {
                aberturas.push_back({consulta_clientes, consulta_fornecedores, consulta_vendedores,
                                     consulta_funcionarios, consulta_transportadoras, consulta_convenios,
                                     origem_dados, filtro_relatorio, cliente_selecionado,
                                     fornecedor_selecionado, cadastra_fornecedor, altera_fornecedor,
                                     cadastra_transportadora, altera_transportadora});
                titulo_tela_atual = QStringLiteral("Outra Tela");
                tela_sistema_atual = 999;
                codigo_retorno = codigo;
                // Null and empty differ here: with no text given, texto_retorno keeps what it
                // held, while an empty text would be handed over as an answer.
                if (!texto.isNull()) {
                    texto_retorno = texto;
                }
                // The dialog ends as rejected even when it answers a code, so the answer travels
                // through codigo_retorno and texto_retorno alone.
                p->reject();
            });
            return d;
        });
    }
    ~TelaObservadaFiltros() { unregisterScreen(nome_); }
    std::vector<AberturaTelaFiltros> aberturas;

private:
    QString nome_;
};

class FiltrosContasReceberTest : public test::ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it must
        // be tested here before any SQL is run.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();  // account 01.01.01.01.001, cost centre 1, instruction 1, seller 20
        // The first four flags are filled alike for each person; the caller adds the columns that
        // matter to its case. In the TIPO_ columns '2' means the person is of that kind and '1'
        // that it is not, which is why person 30 below is refused as customer and as seller.
        const auto pessoa = [this](int codigo, const char* nome, const char* colunas, const char* valores) {
            executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                    "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, " +
                    std::string(colunas) + ") VALUES (" + std::to_string(codigo) + ", '1', '1', '1', '1', '" +
                    nome + "', " + valores + ")");
        };
        // Sellers 21 and 22 differ in company alone: 21 belongs to company 2 and must not be
        // found, 22 to company 1 and must be.
        pessoa(21, "VENDEDOR OUTRA LOJA", "TIPO_VENDEDOR, VEN_EMPRESA", "'2', 2");
        pessoa(22, "VENDEDOR DA CASA", "TIPO_VENDEDOR, VEN_EMPRESA", "'2', 1");
        // Exists, but is neither customer nor seller, and no title names it. Leaving the field
        // therefore refuses it by name, while "Filtrar" accepts the code and finds no data.
        pessoa(30, "FORNECEDOR SEM CREDITO", "TIPO_CLIENTE, TIPO_VENDEDOR, TIPO_FORNECEDOR", "'1', '1', '2'");
        // The route hangs on the customer and not on the title: customer 13 on route 2 makes that
        // route select titles 3, 4 and 6. Account 5 issues boletos and account 6 does not; both
        // are used by titles, so the account row can show a refusal on leaving next to a selection
        // on "Filtrar".
        for (const char* sql : {
                 "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (1, 'ROTA CENTRO')",
                 "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (2, 'ROTA SUL')",
                 "UPDATE CAD_PESSOA SET CLI_ROTA = 1 WHERE CADASTRO = 12",
                 "UPDATE CAD_PESSOA SET CLI_ROTA = 2 WHERE CADASTRO = 13",
                 "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'FABRICA')",
                 "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'PROTESTAR')",
                 "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, AGENCIA, DIGITO_AGENCIA, "
                 "NUMERO_CONTA, DIGITO_NUMERO_CONTA, GERA_BOLETO_BANCARIO, SALDO) "
                 "VALUES (1, 5, 'BANCO DO BRASIL', 'Conta Corrente', '1234', 5, '98765', 0, '2', 0)",
                 "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, GERA_BOLETO_BANCARIO, SALDO) "
                 "VALUES (1, 6, 'CAIXA ECONOMICA', 'Conta Corrente', '1', 0)",
             }) {
            executa(sql);
        }
        // Codes are stored as masked text of 15 characters, levels of 2, 2, 2, 2 and 3 places with
        // dots between, and unused levels kept as blanks. A code stored without its blanks would
        // not equal the text of the masked field.
        const auto conta = [this](const char* codigo, const char* descricao, const char* tipo) {
            executa(std::string("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, '") +
                    codigo + "', '" + descricao + "', '" + tipo + "')");
        };
        conta("01.  .  .  .   ", "RECEITAS", "Sintético");
        conta("02.01.01.01.001", "DEVOLUCOES", "Analítico");
        conta("03.02.  .  .   ", "OUTRAS RECEITAS", "Sintético");
        conta("03.02.01.01.001", "JUROS RECEBIDOS", "Analítico");
        conta("03.02.05.02.010", "MULTAS RECEBIDAS", "Analítico");
        conta("03.03.  .  .   ", "ALUGUEIS", "Analítico");  // analytic, though its code has empty levels
        conta("03.03.01.01.001", "ALUGUEL LOJA", "Analítico");
        // number, customer, seller, instruction, cost centre, chart account, boleto account
        struct T {
            // The references are kept as text because they are pasted unquoted into the UPDATE,
            // where "NULL" has to arrive as the SQL word. Only the chart account is put between
            // quotes.
            int numero, cliente;
            const char *vendedor, *instrucao, *centro, *plano, *conta;
        };
        // The columns are mixed so that the rows select different sets: seller 20 gives 1, 3 and
        // 6, cost centre 2 gives 2 and 3, boleto account 5 gives 1, 2 and 6. Title 5 has no
        // seller, instruction or cost centre and must stay out of those selections.
        static const T titulos[] = {
            {1, 12, "20", "1", "1", "01.01.01.01.001", "5"},
            {2, 12, "22", "2", "2", "03.02.01.01.001", "5"},
            {3, 13, "20", "1", "2", "03.02.05.02.010", "NULL"},
            {4, 13, "22", "2", "1", "03.03.  .  .   ", "NULL"},
            {5, 12, "NULL", "NULL", "NULL", "03.03.01.01.001", "6"},
            {6, 13, "20", "1", "1", "02.01.01.01.001", "5"},
        };
        for (const T& t : titulos) {
            test::TituloTeste tt;
            tt.numero = t.numero;
            tt.cliente = t.cliente;
            titulo(tt);
            executa(std::string("UPDATE MOV_CONTAS_RECEBER SET VENDEDOR = ") + t.vendedor +
                    ", INSTRUCAO_COBRANCA = " + t.instrucao + ", CENTRO_CUSTO = " + t.centro +
                    ", PLANO_CONTAS = '" + t.plano + "', CONTA_BOLETO_BANCARIO = " + t.conta +
                    " WHERE NUMERO = " + std::to_string(t.numero));
        }
        direitos(QString::fromLatin1(kTelaTitulosFiltrados), true, true, false);
        // This variable lives outside the fixture, so a value left by one test would otherwise
        // carry over to the next.
        forms::impressora_relatorios = {};
    }

    // "Filtrar" with the destination dialog left: the titles selected, or {-1} when nothing came
    // to the dialog.
    static std::vector<int> filtra(RelTitulosFiltrados& j, Driver& d) {
        // The handler has to leave the destination dialog, or the click on "Filtrar" would not
        // return. The list of windows opened tells a refusal from a selection: it is empty when
        // the row refused or when no data was found.
        const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                                                     {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }});
        if (abertas.isEmpty()) {
            return {-1};
        }
        std::vector<int> numeros;
        // Walks the window's own query, which still holds the selection after the dialog is left,
        // and leaves its cursor at the end.
        for (j.query1().first(); !j.query1().eof(); j.query1().next()) {
            numeros.push_back(j.query1().fieldByName("NUMERO").asInteger());
        }
        return numeros;
    }
};

// mensagens() gives each message as its caption, a colon and the text, and hands it out once, so a
// check also clears the way for the next one.
const QString kAtencaoFiltros = QStringLiteral("Atenção: ");
const QString kSemDadosFiltros =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// One window serves all the rows, in the same steps for each: "Filtrar" on an empty and on an
// unknown code, leaving the field with the unknown code, then with a row of the wrong kind if
// there is one, and at last an accepted code.
TEST_F(FiltrosContasReceberTest, EachRowRefusesWhatItCannotFilterAndSelectsTheTitlesOfWhatItFound) {
    struct Linha {
        const char* chave;
        const char* descricao;     // the description field
        const char* faltando;      // "Filtrar" with no row for the code
        const char* desconhecido;  // no row: emptied on leaving, silently
        const char* recusado;      // a row refused on leaving (none: nullptr) ...
        const char* recusa;        // ... with this text
        // Account 6 gives {5}, since title 5 carries it although the account issues no boletos.
        // Person 30 gives {-1}, since no title names it. Rows without a refused case leave this
        // empty and it is not read.
        std::vector<int> recusado_ao_filtrar;  // ... though "Filtrar" takes it: the titles ({-1}: none)
        const char* aceito;
        const char* mostrado;
        std::vector<int> titulos;
    };
    // For the chart row, "04" has no account, while "03.02" is synthetic and covers
    // 03.02.01.01.001 and 03.02.05.02.010, hence titles 2 and 3.
    static const Linha linhas[] = {
        {"cliente", "edtnome_cliente", "Cliente não Informado. Preencha o Campo para Continuar...", "99", "30",
         "FORNECEDOR SEM CREDITO não está configurado como Cliente. Verifique...", {-1}, "12", "MARIA DAS DORES",
         {1, 2, 5}},
        // A seller of another company is not found.
        {"vendedor", "edtnome_vendedor", "Vendedor não Informado. Preencha o Campo para Continuar...", "21", "30",
         "FORNECEDOR SEM CREDITO não está configurado como Vendedor. Verifique...", {-1}, "22", "VENDEDOR DA CASA",
         {2, 4}},
        {"rota", "edtdescricao_rota", "Rota do Cliente não Informado. Preencha o Campo para Continuar...", "9",
         nullptr, nullptr, {}, "2", "ROTA SUL", {3, 4, 6}},
        {"instrucao_cobranca", "edtdescricao_instrucao_cobranca",
         "Instrução de Cobrança não Informado. Preencha o Campo para Continuar...", "9", nullptr, nullptr, {}, "2",
         "PROTESTAR", {2, 4}},
        {"centro_custo", "edtdescricao_centro_custo",
         "Centro de Custo não Informado. Preencha o Campo para Continuar...", "9", nullptr, nullptr, {}, "2",
         "FABRICA", {2, 3}},
        {"plano_contas", "edtdescricao_plano_contas",
         "Plano de Contas não Informado. Preencha o Campo para Continuar...", "04", nullptr, nullptr, {}, "03.02",
         "OUTRAS RECEITAS", {2, 3}},
        {"conta", "edtdescricao_conta", "Conta não Informado. Preencha o Campo para Continuar...", "9", "6",
         "CAIXA ECONOMICA não está configurado para Gerar Boleto. Verifique...", {5}, "5",
         "BANCO DO BRASIL,  Agencia 1234-5,  Nº Conta 98765-0", {1, 2, 6}},
    };
    RelTitulosFiltrados j;
    Driver d(&j);
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.chave);
        const QString caixa = QStringLiteral("cbfiltrar_") + QLatin1String(l.chave);
        const QString campo = QStringLiteral("edt") + QLatin1String(l.chave);
        const QString descricao = QString::fromLatin1(l.descricao);
        // The masked chart field still shows its dots and blanks when it holds no code; stripping
        // them lets one comparison with an empty string serve every row.
        const auto codigo = [&] { return d.texto(campo).remove(QRegularExpression(QStringLiteral("[ .]"))); };
        QApplication::setActiveWindow(&j);  // the user comes back to it from the dialogs before
        d.clica(caixa);
        EXPECT_EQ(d.focado(), campo);
        EXPECT_TRUE(d.visivel(descricao));

        // "Filtrar" reads the row again: empty, or a code typed and not left, with no row.
        for (const char* texto : {"", l.desconhecido}) {
            d.digita(campo, QString::fromUtf8(texto));
            if (!*texto) {
                // Clears the field directly, so that the empty case does not depend on what typing
                // no characters does.
                d.controle<QLineEdit>(campo)->clear();
            }
            EXPECT_EQ(filtra(j, d), std::vector<int>{-1});
            EXPECT_EQ(test::mensagens(), QStringList{kAtencaoFiltros + QString::fromUtf8(l.faltando)});
            // A refusal must bring the focus back from the button to the field that caused it.
            EXPECT_EQ(d.focado(), campo);
        }
        // Leaving the field: no row empties both, silently.
        d.digita(campo, QString::fromUtf8(l.desconhecido));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(codigo(), QString());
        EXPECT_EQ(d.texto(descricao), QString());
        EXPECT_EQ(test::mensagens(), QStringList());
        if (l.recusado) {
            // Leaving names a row of the wrong kind and empties both; "Filtrar" asks only that it exists.
            d.digita(campo, QString::fromUtf8(l.recusado));
            EXPECT_EQ(filtra(j, d), l.recusado_ao_filtrar);
            // {-1} alone would not say why nothing came to the dialog. Here the reason must be the
            // lack of data and not a refusal of the row, so the message is compared too.
            EXPECT_EQ(test::mensagens(), l.recusado_ao_filtrar == std::vector<int>{-1} ? QStringList{kSemDadosFiltros}
                                                                                       : QStringList());
            // "Filtrar" left the code in the field and the focus elsewhere; going back and
            // pressing Enter runs the check made on leaving, on the same code.
            d.foca(campo);
            d.tecla(Qt::Key_Return);
            EXPECT_EQ(test::mensagens(), QStringList{kAtencaoFiltros + QString::fromUtf8(l.recusa)});
            EXPECT_EQ(codigo(), QString());
            EXPECT_EQ(d.texto(descricao), QString());
        }
        d.digita(campo, QString::fromUtf8(l.aceito));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(descricao), QString::fromUtf8(l.mostrado));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(filtra(j, d), l.titulos);
        EXPECT_EQ(test::mensagens(), QStringList());

        // The second click unticks the row. Without it the next pass would filter by this row as
        // well, and its expected titles would no longer hold.
        d.clica(caixa);
        EXPECT_FALSE(d.visivel(campo));
    }
    // A seller with no company is every company's.
    d.clica(QStringLiteral("cbfiltrar_vendedor"));
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("VENDEDOR UM"));
    EXPECT_EQ(filtra(j, d), (std::vector<int>{1, 3, 6}));
}

TEST_F(FiltrosContasReceberTest, TheChartCodeSelectsItsRangeByTheTypeOfItsAccount) {
    struct Caso {
        const char* digitado;
        const char* descricao;
        std::vector<int> titulos;
    };
    // "03.02" runs from its own blank-padded text to 03.02.99.99.999, which takes titles 2 and 3
    // and leaves out 03.03. "03.03" is analytic, so both ends are its own text: title 4 matches,
    // and title 5 on 03.03.01.01.001 does not.
    static const Caso casos[] = {
        // Synthetic: the masked text up to 03.02.99.99.999 and 01.99.99.99.999.
        {"03.02", "OUTRAS RECEITAS", {2, 3}},
        {"01", "RECEITAS", {1}},
        // Analytic: the account alone, even with empty levels and accounts coded under it.
        {"03.03", "ALUGUEIS", {4}},
        {"03020101001", "JUROS RECEBIDOS", {2}},
    };
    RelTitulosFiltrados j;
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The last case is typed without dots: its eleven digits fill the levels as
        // 03.02.01.01.001.
        d.digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.digitado));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")), QString::fromLatin1(c.descricao));
        EXPECT_EQ(filtra(j, d), c.titulos);
        // Both types of account use the same condition. BETWEEN includes its ends, so an analytic
        // account is simply a range whose two ends are equal.
        EXPECT_TRUE(filtro_relatorio.contains(
            QStringLiteral("R.PLANO_CONTAS BETWEEN :PLANO_CONTAS_DE AND :PLANO_CONTAS_ATE")))
            << filtro_relatorio.toStdString();
    }
}

TEST_F(FiltrosContasReceberTest, ACodePastedWithLettersIsNoCode) {
    struct Caso {
        const char* chave;
        const char* assunto;
    };
    static const Caso casos[] = {
        {"cliente", "Cliente"},
        {"vendedor", "Vendedor"},
        {"rota", "Rota do Cliente"},
        {"instrucao_cobranca", "Instrução de Cobrança"},
        {"centro_custo", "Centro de Custo"},
        {"conta", "Conta"},
    };
    RelTitulosFiltrados j;
    Driver d(&j);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString campo = QStringLiteral("edt") + QLatin1String(c.chave);
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(c.chave));
        // "12abc" begins with the code of a stored customer and "x5" ends in that of a stored
        // account. A reading that kept just the digits would find those rows and the refusal
        // expected below would not come.
        for (const char* colado : {"1 OR 1=1", "12abc", "x5"}) {
            SCOPED_TRACE(colado);
            auto* e = d.controle<QLineEdit>(campo);
            d.foca(campo);
            // A paste goes in at the cursor, so text left in the field would join the pasted one.
            e->clear();
            QApplication::clipboard()->setText(QString::fromLatin1(colado));
            e->paste();  // as the field's context menu pastes, past the key filter
            // Emptied first so that the check after "Filtrar" proves the refusal came before any
            // filter text was built, and not that an older text was overwritten.
            filtro_relatorio.clear();
            EXPECT_EQ(filtra(j, d), std::vector<int>{-1});
            EXPECT_EQ(test::mensagens(),
                      QStringList{kAtencaoFiltros + QString::fromUtf8(c.assunto) +
                                  QStringLiteral(" não Informado. Preencha o Campo para Continuar...")});
            EXPECT_TRUE(filtro_relatorio.isEmpty());
            // The refusal left the focus on the field, so Enter leaves it from there; the code
            // must then vanish without a second message.
            d.tecla(Qt::Key_Return);
            EXPECT_EQ(d.texto(campo), QString());
            EXPECT_EQ(test::mensagens(), QStringList());
        }
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(c.chave));
    }
}

// All seven rows are on together and their conditions add up: customer 12 gives titles 1, 2 and 5,
// seller 20 gives 1, 3 and 6, and only title 1 is in both. It also meets the other five.
TEST_F(FiltrosContasReceberTest, TheFilterHeadingPrintsEachRowWithItsCodeAndDescription) {
    RelTitulosFiltrados j;
    Driver d(&j);
    static const std::pair<const char*, const char*> valores[] = {
        {"cliente", "12"}, {"vendedor", "20"}, {"rota", "1"},   {"instrucao_cobranca", "1"},
        {"centro_custo", "1"}, {"plano_contas", "01"}, {"conta", "5"},
    };
    for (const auto& [chave, codigo] : valores) {
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
        d.digita(QStringLiteral("edt") + QLatin1String(chave), QString::fromLatin1(codigo));
        d.tecla(Qt::Key_Return);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("filtros.pdf"));
    // Two windows are expected in this order: the destination dialog, where the screen is chosen,
    // then the preview, which writes the PDF. The cast in the second handler relies on that order,
    // and the count is checked right after.
    const QStringList abertas = test::comJanelas(
        [&] { d.clica(QStringLiteral("btnfiltrar")); },
        {[](Driver& p) {
             p.clica(QStringLiteral("rbVideo"));
             p.clica(QStringLiteral("btnok"));
         },
         [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    ASSERT_EQ(abertas.size(), 2) << abertas.join(u',').toStdString();
    EXPECT_EQ(test::mensagens(), QStringList());
    ASSERT_EQ(j.query1().recordCount(), 1);
    EXPECT_EQ(j.query1().fieldByName("NUMERO").asInteger(), 1);
    // Every value goes as a parameter: the text holds none of them.
    EXPECT_FALSE(filtro_relatorio.contains(QRegularExpression(QStringLiteral("[0-9']")))) << filtro_relatorio.toStdString();

    const QString texto = report::testing::pdfText(pdf);
    // The gaps are matched with \s+ because the extracted text need not keep the printed spacing.
    // The chart code is expected with its mask, so "01" appears followed by the dots of its empty
    // levels.
    static const char* const esperadas[] = {
        R"(Cliente ==>\s+12\s+- MARIA DAS DORES)",
        R"(Vendedor ==>\s+20\s+- VENDEDOR UM)",
        R"(Rota ==>\s+1\s+- ROTA CENTRO)",
        R"(Instrução Cobrança ==>\s+1\s+- COBRAR)",
        R"(Centro Custo ==>\s+1\s+- LOJA)",
        R"(Plano Contas ==>\s+01\.\s+\.\s+\.\s+\.\s+- RECEITAS)",
        R"(Conta ==>\s+5\s+- BANCO DO BRASIL,\s+Agencia 1234-5,\s+Nº Conta 98765-0)",
    };
    for (const char* e : esperadas) {
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(e)))) << e << "\n" << texto.toStdString();
    }
}

TEST_F(FiltrosContasReceberTest, LookupsAndRegistrationsOpenWithWhatEachRowHandsThem) {
    struct Caso {
        const char* chave;
        const char* consulta;
        int codigo;  // answered by the lookup
        // The chart row is answered by text, since its masked code does not fit the integer that
        // the other lookups return; its integer answer is 0.
        const char* texto = nullptr;
        const char* cadastro = nullptr;
        bool clientes = false, vendedores = false;  // person kinds listed
        const char* filtro = "";
        const char* mostrado = "";
        bool pessoa = false;
    };
    // Only the account row hands its lookup a text, through filtro_relatorio, asking for accounts
    // that issue boletos. The other rows must hand over an empty one, whatever the variable held
    // before.
    static const Caso casos[] = {
        {"cliente", "frmcons_pessoa", 13, nullptr, "frmcad_pessoa", true, false, "", "JOSE ISENTO", true},
        {"vendedor", "frmcons_pessoa", 22, nullptr, "frmcad_pessoa", false, true, "", "VENDEDOR DA CASA", true},
        {"rota", "frmcons_rota", 1, nullptr, "frmcad_rota", false, false, "", "ROTA CENTRO"},
        {"instrucao_cobranca", "frmcons_instrucao_cobranca", 2, nullptr, "frmcad_instrucao_cobranca", false, false,
         "", "PROTESTAR"},
        {"centro_custo", "frmcons_centro_custo", 1, nullptr, "frmcad_centro_custo", false, false, "", "LOJA"},
        {"plano_contas", "frmcons_plano_contas", 0, "03.02.01.01.001", "frmcad_plano_contas", false, false, "",
         "JUROS RECEBIDOS"},
        {"conta", "frmcons_conta", 5, nullptr, "frmcad_conta", false, false, "GERA BOLETO BANCARIO",
         "BANCO DO BRASIL,  Agencia 1234-5,  Nº Conta 98765-0"},
    };
    const int tela = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") +
                            QLatin1String(kTelaTitulosFiltrados) + QStringLiteral("'"))
                         .value(0)
                         .toInt();
    // An id of zero would mean the screen is not stored, and the later check that the window takes
    // its own screen back would prove nothing.
    ASSERT_GT(tela, 0);
    RelTitulosFiltrados j;
    Driver d(&j);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString campo = QStringLiteral("edt") + QLatin1String(c.chave);
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(c.chave));

        // F4: what the lookup reads, then the row it answered.
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = true;
        // Starts from a value other than the one expected: a person row must switch the source to
        // "Servidor" itself before its lookup opens.
        origem_dados = QStringLiteral("Frente Caixa");
        // The lookup borrows this variable, so the report's own filter is put there first to see
        // that it is back once the lookup closes.
        filtro_relatorio = QStringLiteral(" WHERE R.EMPRESA = :EMPRESA");
        {
            TelaObservadaFiltros consulta(QString::fromLatin1(c.consulta), c.codigo,
                                    c.texto ? QString::fromLatin1(c.texto) : QString());
            d.foca(campo);
            d.tecla(Qt::Key_F4);
            ASSERT_EQ(consulta.aberturas.size(), 1u);
            const AberturaTelaFiltros& a = consulta.aberturas[0];
            EXPECT_EQ(a.filtro, QString::fromLatin1(c.filtro));
            if (c.pessoa) {
                EXPECT_EQ(a.clientes, c.clientes);
                EXPECT_EQ(a.vendedores, c.vendedores);
                // The six kinds were all set to true before F4, so a kind that the row failed to
                // turn off would show here.
                EXPECT_FALSE(a.fornecedores || a.funcionarios || a.transportadoras || a.convenios);
                EXPECT_EQ(a.origem, QStringLiteral("Servidor"));
            }
        }
        EXPECT_EQ(filtro_relatorio, QStringLiteral(" WHERE R.EMPRESA = :EMPRESA"));
        EXPECT_EQ(titulo_tela_atual, j.windowTitle());
        EXPECT_EQ(d.texto(QString::fromLatin1(c.pessoa ? "edtnome_" : "edtdescricao_") + QLatin1String(c.chave)),
                  QString::fromUtf8(c.mostrado));

        // F3: the registration, with no person handed over for the person rows; then this
        // window's caption and rights again.
        cliente_selecionado = 12;
        // Customer, supplier and the four permissions start filled, as if chosen on another
        // screen. A person row must clear them before its registration opens; the other rows leave
        // the customer as it was, which is why 12 is expected there.
        fornecedor_selecionado = 30;
        cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = true;
        {
            TelaObservadaFiltros cadastro(QString::fromLatin1(c.cadastro));
            d.foca(campo);
            d.tecla(Qt::Key_F3);
            ASSERT_EQ(cadastro.aberturas.size(), 1u);
            const AberturaTelaFiltros& a = cadastro.aberturas[0];
            if (c.pessoa) {
                EXPECT_EQ(a.cliente, 0);
                EXPECT_EQ(a.fornecedor, 0);
                EXPECT_FALSE(a.cadastra_fornecedor || a.altera_fornecedor || a.cadastra_transportadora ||
                             a.altera_transportadora);
            } else {
                EXPECT_EQ(a.cliente, 12);
            }
        }
        EXPECT_EQ(titulo_tela_atual, j.windowTitle());
        EXPECT_EQ(tela_sistema_atual, tela);
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(c.chave));
    }
    // The last passes are not person rows, so the selection set above is still in the globals and
    // would reach the tests that follow.
    limpa_selecao_pessoa();
}

TEST(FaixaPlanoContas, ASyntheticCodeTakesEveryAccountUnderItAndAnAnalyticOneItself) {
    struct Caso {
        const char* codigo;
        const char* tipo;
        const char* ate;
    };
    // Nines replace the levels from the first one not fully filled: "03.02.01.  .   " ends at
    // 03.02.01.99.999. A last level of "  5" counts as unfilled and becomes 999, while a synthetic
    // code with all its levels filled, like 03.02.01.07.015, ends at itself. An analytic code is
    // returned unchanged, blanks included.
    static const Caso casos[] = {
        {"01.  .  .  .   ", "Sintético", "01.99.99.99.999"},
        {"03.02.  .  .   ", "Sintético", "03.02.99.99.999"},
        {"03.02.01.  .   ", "Sintético", "03.02.01.99.999"},
        {"03.02.01.07.   ", "Sintético", "03.02.01.07.999"},
        {"03.02.01.07.  5", "Sintético", "03.02.01.07.999"},
        {"03.02.01.07.015", "Sintético", "03.02.01.07.015"},
        {"03.02.01.07.015", "Analítico", "03.02.01.07.015"},
        {"03.02.  .  .   ", "Analítico", "03.02.  .  .   "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto [de, ate] = faixa_plano_contas(QString::fromUtf8(c.codigo), QString::fromUtf8(c.tipo));
        // The lower end is the code itself with its blanks kept; a blank sorts before a digit, so
        // it comes before the accounts coded under it.
        EXPECT_EQ(de.toStdString(), c.codigo);
        EXPECT_EQ(ate.toStdString(), c.ate);
    }
}

}  // namespace
}  // namespace zx::bancario
