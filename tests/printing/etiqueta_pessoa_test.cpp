// The person-label window: people brought in by role, typed or looked up, the checks of a
// posted row, the grid's keys, the report library's rows of labels (recorded by the test
// library) and the two A4 sheets the label model names, printed to a PDF read back by
// pdftotext.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "printing/grade_etiquetas_teste.h"
#include "printing/telas_impressao.h"
#include "support/etiquetas_gravadas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace zx::test {
namespace etiqueta_pessoa_teste {

const QString kTela = QStringLiteral("frmmov_emissao_etiqueta_pessoa");
const QString kGrade = QStringLiteral("dbpessoa");
const QString kPergunta = QStringLiteral("Confirmação: Desejas Realmente Imprimir as Etiquetas dos Clientes ?");
const QString kCnpj = QStringLiteral("12.345.678/0001-95");

using grade_etiquetas::atencao;

// People of the tests: code, name, the role columns set to "2" and whether they live in a city.
struct PessoaTeste {
    int codigo;
    const char* nome;
    const char* papel;
    bool com_cidade;
};
const PessoaTeste kPessoas[] = {
    {12, "FORNECEDORA ZETA", "TIPO_FORNECEDOR", true},
    {5, "ANA CLIENTE", "TIPO_CLIENTE", true},
    {7, "FORNECEDOR ALFA", "TIPO_FORNECEDOR", false},
    {20, "VITOR VENDEDOR", "TIPO_VENDEDOR", true},
    {21, "FABIO FUNCIONARIO", "TIPO_FUNCIONARIO", true},
    {22, "TRANSPORTES RAPIDO", "TIPO_TRANSPORTADORA", true},
    {23, "CONVENIO SAUDE", "TIPO_CONVENIO", true},
    {999999, "CONSUMIDOR", "TIPO_FORNECEDOR", true},
};

class EtiquetaPessoaTest : public grade_etiquetas::EtiquetasTest {
protected:
    EtiquetaPessoaTest() : EtiquetasTest(kTela) {}
    void SetUp() override {
        EtiquetasTest::SetUp();
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO', CNPJ_CPF = '12.345.678/0001-95' WHERE CADASTRO = 1");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'MARINGA', 'PR', 1058)");
        for (const PessoaTeste& p : kPessoas) {
            db::Statement st(banco(), std::string(R"sql(INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO,
BAIRRO, CEP, CIDADE, )sql") + p.papel + R"sql() VALUES (:C, :N, 'RUA DAS FLORES', '45', 'CENTRO', :CEP, :CIDADE, '2'))sql");
            st.param("C") = p.codigo;
            st.param("N") = QString::fromUtf8(p.nome);
            st.param("CEP") = p.com_cidade ? QStringLiteral("87000-000") : QStringLiteral("87100-000");
            st.param("CIDADE") = p.com_cidade ? db::Value(1) : db::Value();
            st.execute();
        }
        dm->qryempresa.refresh();
    }
    static QTableView* grade(Driver& d) { return grade_etiquetas::grade(d, kGrade); }
    static QStringList linhasGrade(Driver& d) { return grade_etiquetas::linhas(d, kGrade); }
    static void celula(Driver& d, int coluna, const QString& texto) {
        grade_etiquetas::celula(d, kGrade, coluna, texto);
    }
    // A person typed into "Pessoa" and the labels into "Etiquetas", then Enter past the row.
    static void linha(Driver& d, int pessoa, int etiquetas) {
        grade_etiquetas::linha(d, kGrade, QString::number(pessoa), 2, etiquetas);
    }
    static void importa(Driver& d, const char* papel) {
        d.clica(QString::fromLatin1(papel));
        d.clica(QStringLiteral("btnimportar"));
    }
    static void imprime(Driver& d) { grade_etiquetas::imprime(d); }
    static QString etiqueta(const QString& porta, const char* nome, const char* cidade, int colunas) {
        return kCnpj + QLatin1Char('|') + porta + QLatin1Char('|') + QString::fromUtf8(nome) +
               QStringLiteral("|RUA DAS FLORES, 45|CENTRO|") + QString::fromUtf8(cidade) +
               QStringLiteral("|%1|0").arg(colunas);
    }
    static QString fecha(const QString& porta) { return kCnpj + QLatin1Char('|') + porta + QStringLiteral("|||||0|1"); }
};

// Each role brings every person of it by code, one label each, never the consumer 999999; each
// import replaces the list.
TEST_F(EtiquetaPessoaTest, ImportBringsEveryPersonOfTheRoleButTheConsumer) {
    struct Caso {
        const char* radio;
        const char* legenda;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"rbfornecedores", "Fornecedores", {"7|FORNECEDOR ALFA|1", "12|FORNECEDORA ZETA|1"}},
        {"rbclientes", "Clientes", {"5|ANA CLIENTE|1"}},
        {"rbvendedores", "Vendedores", {"20|VITOR VENDEDOR|1"}},
        {"rbfuncionarios", "Funcionários", {"21|FABIO FUNCIONARIO|1"}},
        {"rbtransportadoras", "Transportadoras", {"22|TRANSPORTES RAPIDO|1"}},
        {"rbconvenios", "Convênios", {"23|CONVENIO SAUDE|1"}},
    };
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Emissão das Etiquetas das Pessoas"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.radio);
        EXPECT_EQ(d.controle<QRadioButton>(QString::fromLatin1(c.radio))->text(), QString::fromUtf8(c.legenda));
        importa(d, c.radio);
        EXPECT_EQ(linhasGrade(d), c.linhas);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(frmbarra_progresso, nullptr);
    }
    // "Limpar" unselects every role and empties the list.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(linhasGrade(d), QStringList());
    for (const Caso& c : casos) {
        EXPECT_FALSE(d.controle<QRadioButton>(QString::fromLatin1(c.radio))->isChecked()) << c.radio;
    }
}

// Without a role "Importar Todos" says so and leaves the list as it was.
TEST_F(EtiquetaPessoaTest, ImportWithoutARoleLeavesTheList) {
    auto j = abre();
    Driver d(j.get());
    linha(d, 5, 3);
    d.clica(QStringLiteral("btnimportar"));
    EXPECT_EQ(mensagens(), QStringList{atencao("Nenhum filtro selecionado. Verifique...")});
    EXPECT_EQ(linhasGrade(d).value(0), QStringLiteral("5|ANA CLIENTE|3"));
}

// A row posted without name or with fewer than one label is told and removed; a row whose
// person does not exist goes silently. "Imprimir" posts the row being typed first.
TEST_F(EtiquetaPessoaTest, PostChecksRemoveTheRowWithTheirMessages) {
    struct Caso {
        const char* nome;
        int coluna;
        const char* texto;
        QStringList mensagens;
    };
    const QString vazia = atencao("Não Existem Pessoas Selecionadas. Verifique...");
    const Caso casos[] = {
        {"name emptied", 1, " ", {atencao("Nome da Pessoa não Informado. Verifique..."), vazia}},
        {"no labels", 2, "0", {atencao("Quantidade de Etiquetas não Informada ou Inválida. Verifique..."), vazia}},
        {"unknown person", 0, "555", {vazia}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        celula(d, 0, QStringLiteral("5"));
        celula(d, c.coluna, QString::fromLatin1(c.texto));
        EXPECT_EQ(mensagens(), QStringList());
        d.clica(QStringLiteral("btnimprimir"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(linhasGrade(d), QStringList());
    }
}

// The grid's keys: entering "Razão Social" passes on to "Etiquetas", Left goes back to the first
// column, Enter on "Etiquetas" of an empty last row goes to "Imprimir", Delete asks and removes
// on yes (a new row follows either way), Ctrl+Delete does nothing, F4 and the ellipsis look the
// person up over every role by the row's name, F2 and F3 open their windows and give the window
// its title and rights back.
TEST_F(EtiquetaPessoaTest, TheGridKeysMoveAskAndLookUp) {
    direitos(kTela, true, true, false);
    auto j = abre();
    Driver d(j.get());
    QTableView* g = grade(d);
    linha(d, 5, 2);
    celula(d, 0, QStringLiteral("12"));
    g->setCurrentIndex(g->model()->index(1, 1));
    EXPECT_EQ(g->currentIndex().column(), 2);
    d.tecla(Qt::Key_Left);
    EXPECT_EQ(g->currentIndex().column(), 0);
    g->setCurrentIndex(g->model()->index(1, 2));
    d.tecla(Qt::Key_Return);
    ASSERT_EQ(g->model()->rowCount(), 3);
    g->setCurrentIndex(g->model()->index(2, 2));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btnimprimir"));
    EXPECT_EQ(linhasGrade(d), (QStringList{"5|ANA CLIENTE|2", "12|FORNECEDORA ZETA|1"}));

    d.foca(QStringLiteral("dbpessoa"));
    g->setCurrentIndex(g->model()->index(0, 2));
    d.tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(mensagens(), QStringList());
    const QString pergunta =
        QStringLiteral("Confirmação: Desejas Realmente Excluir ANA CLIENTE da Emissão das Etiquetas ?");
    messages().answers = {false};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(linhasGrade(d), (QStringList{"5|ANA CLIENTE|2", "12|FORNECEDORA ZETA|1", "||1"}));
    EXPECT_EQ(d.focado(), QStringLiteral("dbpessoa"));
    g->setCurrentIndex(g->model()->index(0, 2));
    messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(linhasGrade(d), (QStringList{"12|FORNECEDORA ZETA|1", "||1"}));

    consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
        consulta_transportadoras = consulta_convenios = false;
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 22);
        g->setCurrentIndex(g->model()->index(0, 0));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("FORNECEDORA ZETA"));
        EXPECT_EQ(consulta.titulo_durante.isEmpty(), false);
    }
    for (bool papel : {consulta_clientes, consulta_fornecedores, consulta_vendedores, consulta_funcionarios,
                       consulta_transportadoras, consulta_convenios}) {
        EXPECT_TRUE(papel);
    }
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(linhasGrade(d).value(0), QStringLiteral("22|TRANSPORTES RAPIDO|1"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 23);
        g->setCurrentIndex(g->model()->index(0, 0));
        d.clica(QStringLiteral("sbpessoa"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(linhasGrade(d).value(0), QStringLiteral("23|CONVENIO SAUDE|1"));
    // A code that is no number leaves the row as it was; a name is kept in upper case.
    g->model()->setData(g->model()->index(0, 0), QStringLiteral("AB"), Qt::EditRole);
    EXPECT_EQ(linhasGrade(d).value(0), QStringLiteral("23|CONVENIO SAUDE|1"));
    g->model()->setData(g->model()->index(0, 1), QStringLiteral("Convênio Saúde"), Qt::EditRole);
    EXPECT_EQ(linhasGrade(d).value(0), QStringLiteral("23|CONVÊNIO SAÚDE|1"));

    confereTelaAposFilho(*j, kTela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
    // F3 opens a new person with no role or person left over from another window.
    cliente_selecionado = 5;
    cadastra_fornecedor = true;
    d.foca(QStringLiteral("dbpessoa"));
    g->setCurrentIndex(g->model()->index(0, 0));
    confereTelaAposFilho(*j, kTela, Qt::Key_F3, QStringLiteral("frmcad_pessoa"));
    EXPECT_EQ(cliente_selecionado, 0);
    EXPECT_FALSE(cadastra_fornecedor);
}

TEST_F(EtiquetaPessoaTest, TheWindowStaysOnlyForWhoMayConsultIt) {
    confereDireitosAoMostrar(kTela, [] { return criaTela(kTela); });
}

// An empty list says so; a "no" to the question prints nothing.
TEST_F(EtiquetaPessoaTest, NothingPrintsWithoutPeopleOrWithoutYes) {
    modelo("ETIQUETA ENDERECO", 2);
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{atencao("Não Existem Pessoas Selecionadas. Verifique...")});
    // "Limpar" left the grid focused: the new row starts on entering it again.
    d.foca(QStringLiteral("btnimportar"));
    linha(d, 5, 1);
    messages().answers = {false};
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_EQ(registro, QStringList());
    EXPECT_EQ(gravadas.chamadas(), QStringList());
}

// Through the report library: five labels on two columns go (label, label, pause, close) twice
// and then (label, pause, close), all eight arguments in order; a person without a city gets
// the postcode and the separators alone; a model without columns is refused before anything
// prints; without the library the list is still walked with its pauses.
TEST_F(EtiquetaPessoaTest, TheReportLibraryGetsRowsOfLabelsAndAClosingCall) {
    const QString porta = QStringLiteral("/dev/lp0");
    const QString ana = etiqueta(porta, "ANA CLIENTE", "87000-000 - MARINGA, PR", 2);
    const QString alfa = etiqueta(porta, "FORNECEDOR ALFA", "87100-000 - , ", 2);
    const QString espera = QStringLiteral("espera 2500");
    struct Caso {
        const char* nome;
        int colunas;
        bool biblioteca;
        int pessoa;
        QStringList registro;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"two a row", 2, true, 5, {ana, ana, espera, fecha(porta), ana, ana, espera, fecha(porta), ana, espera, fecha(porta)}, {}},
        {"no city", 2, true, 7, {alfa, alfa, espera, fecha(porta), alfa, alfa, espera, fecha(porta), alfa, espera, fecha(porta)}, {}},
        {"no column", 0, true, 5, {},
         {atencao("Quantidade de Etiquetas por Linha do Modelo da Etiqueta ETIQUETA ENDERECO não Informado ou Inválido. "
                  "Verifique...")}},
        {"no library", 2, false, 5, {espera, espera, espera}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        modelo("ETIQUETA ENDERECO", c.colunas, porta);
        QTemporaryDir vazia;
        if (!c.biblioteca) {
            diretorio_programa = vazia.path();
        }
        auto j = abre();
        Driver d(j.get());
        linha(d, c.pessoa, 5);
        registro.clear();
        imprime(d);
        registro << gravadas.chamadas();
        EXPECT_EQ(registro, c.registro);
        QStringList m = mensagens();
        EXPECT_EQ(m.value(0), kPergunta);
        m.removeFirst();
        EXPECT_EQ(m, c.mensagens);
        EXPECT_EQ(frmbarra_progresso, nullptr);
        // Printing leaves the list as it was.
        EXPECT_EQ(linhasGrade(d).value(0), QStringLiteral("%1|%2|5").arg(c.pessoa).arg(
                                               c.pessoa == 5 ? QStringLiteral("ANA CLIENTE") : QStringLiteral("FORNECEDOR ALFA")));
        diretorio_programa = QStringLiteral(ZX_PASTA_ETIQUETAS_GRAVADAS);
    }
}

// The two sheets their models name: one label per person whatever its quantity, two side by
// side, on the paper the dialog chose, text mode not offered; "Vídeo" previews, leaving the
// dialog prints nothing, "Configurar Impressora" prints where the printer set-up says, and the
// library is never called.
TEST_F(EtiquetaPessoaTest, SheetsPrintOneLabelPerPersonTwoSideBySide) {
    const QString impressora = dir.filePath(QStringLiteral("impressora.pdf"));
    const QString configurada = dir.filePath(QStringLiteral("configurada.pdf"));
    forms::impressora_relatorios.outputFile = impressora;
    forms::configura_impressora_relatorios = [&](QWidget*) -> std::optional<report::PrintOptions> {
        report::PrintOptions o;
        o.outputFile = configurada;
        return o;
    };
    struct Caso {
        const char* modelo;
        const char* papel;
        bool configura;
        const char* tamanho;
        QStringList textos;
    };
    const Caso casos[] = {
        {"ETIQUETA PESSOA A4", "Folha A4", false, "595",
         {"Nome.:", "Endereço.:", "CENTRO - 87000-000 - MARINGA, PR", "CENTRO - 87100-000 - ,"}},
        {"ETIQUETA PESSOA A4 COMPACTA", "Carta", true, "612",
         {"Nome.:", "Endereço.:", "Bairro.....:", "Cidade.....:", "87000-000 - MARINGA, PR", "87100-000 - ,"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString pdf = c.configura ? configurada : impressora;
        modelo(c.modelo, 2);
        auto j = abre();
        Driver d(j.get());
        linha(d, 5, 5);
        linha(d, 12, 1);
        linha(d, 7, 1);
        const auto destino = [&c](const char* radio, const char* botao) {
            return [&c, radio, botao](Driver& dd) {
                EXPECT_FALSE(dd.habilitado(QStringLiteral("cbdos")));
                EXPECT_FALSE(dd.controle<QCheckBox>(QStringLiteral("cbdos"))->isChecked());
                dd.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))->setCurrentText(QString::fromUtf8(c.papel));
                dd.controle<QCheckBox>(QStringLiteral("cbConfigurar"))->setChecked(c.configura);
                dd.clica(QString::fromLatin1(radio));
                dd.clica(QString::fromLatin1(botao));
            };
        };
        messages().answers = {true};
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {destino("rbImpressora", "btnsair")}),
                  QStringList{"frmDestino"});
        EXPECT_FALSE(QFile::exists(pdf));

        int paginas = 0;
        messages().answers = {true};
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                             {destino("rbVideo", "btnok"),
                              [&](Driver& p) { paginas = static_cast<report::PreviewWindow*>(p.janela())->pageCount(); }}),
                  (QStringList{"frmDestino", "frmvisualizacao_relatorio"}));
        EXPECT_EQ(paginas, 1);
        EXPECT_FALSE(QFile::exists(pdf));

        messages().answers = {true};
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {destino("rbImpressora", "btnok")}),
                  QStringList{"frmDestino"});
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(mensagens(), (QStringList{kPergunta, kPergunta, kPergunta}));
        EXPECT_TRUE(report::testing::pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QString::fromLatin1(c.tamanho)));
        EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Emissão do Recibo de Embarque"));
        const QString texto = report::testing::pdfText(pdf);
        for (const char* nome : {"ANA CLIENTE", "FORNECEDORA ZETA", "FORNECEDOR ALFA"}) {
            EXPECT_EQ(texto.count(QString::fromUtf8(nome)), 1) << nome << "\n" << texto.toStdString();
        }
        EXPECT_EQ(texto.count(QStringLiteral("Nome.:")), 3) << texto.toStdString();
        for (const QString& t : c.textos) {
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        }
        // The first two side by side, the third alone on the next row.
        const QStringList linhas = texto.split(QLatin1Char('\n'));
        const QString primeira = linhas.filter(QStringLiteral("ANA CLIENTE")).value(0);
        EXPECT_GT(primeira.indexOf(QStringLiteral("FORNECEDORA ZETA")), primeira.indexOf(QStringLiteral("ANA CLIENTE")))
            << texto.toStdString();
        EXPECT_FALSE(linhas.filter(QStringLiteral("FORNECEDOR ALFA")).value(0).contains(QStringLiteral("ANA")));
        EXPECT_EQ(gravadas.chamadas(), QStringList());
        EXPECT_EQ(linhasGrade(d).size(), 3);
        EXPECT_FALSE(QFile::exists(c.configura ? impressora : configurada));
        QFile::remove(pdf);
    }
}

}  // namespace etiqueta_pessoa_teste
}  // namespace zx::test
