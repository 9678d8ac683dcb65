// The CT-e and MDF-e summary reports through their windows: the statuses each box lists, the
// grouping by recipient and its order, the filter band, the service value printed as "Valor
// Frete", the refusals of the code fields and of "Filtrar". Read from the PDF of the preview by
// pdftotext.

#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <vector>

namespace zx::test {
namespace {

// Names under which criaTela() opens the two report windows; they can only be created once SetUp()
// has run registra_telas_transporte().
const QString kTelaRelCteTeste = QStringLiteral("frmrel_conhecimento_transporte_resumido");
const QString kTelaRelMdfeTeste = QStringLiteral("frmrel_manifesto_documento_fiscal_resumido");
const QString kSemDadosResumido = QStringLiteral(
    "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// The complete list of status boxes in the CT-e window. A test that needs an exact selection
// clears all of them first, because "cblistar_faturados" is already ticked when the window opens.
// Its length, six, is also what the first test takes to mean "all".
const char* const kCaixasStatusCte[] = {"cblistar_pendentes",  "cblistar_faturados",
                                        "cblistar_cancelados", "cblistar_gerados",
                                        "cblistar_enviados",   "cblistar_inutilizados"};

// The CT-e of company 1: its number (also in its plate, "PLA00nn"), recipient, issue day,
// nature, status and amounts. FRETE_VALOR is never what "Valor Frete" prints.
struct CteResumido {
    int numero;
    int destinatario;
    const char* nome;
    const char* emissao;
    // May be null, and cte() then binds an empty db::Value instead of text. The row of company 2
    // uses this; the natures are registered for company 1 alone.
    const char* natureza;
    const char* status;
    double icms;
    // The amount expected under "Valor Frete". For the three billed rows it adds up to 162.50 +
    // 100.00 + 200.25 = 462.75, and their ICMS to 12.00 + 1.50 + 3.00 = 16.50; changing a billed
    // row means changing the totals in the tests.
    double total;
};
// Names and codes sort in opposite ways: ZECA has the lower code (30) and ANA (31) the earlier
// name, so a report sorted by the wrong key prints a different order. Number 3 is the one row
// issued in April and the one with nature 6.353.01, which lets the date and nature filters show
// their effect.
const CteResumido kCtesResumidos[] = {
    {1, 30, "ZECA DESTINO", "2024-03-05", "5.353.01", "CTE Autorizada", 12.00, 162.50},
    {2, 31, "ANA DESTINO", "2024-03-10", "5.353.01", "Faturada", 1.50, 100.00},
    {3, 31, "ANA DESTINO", "2024-04-02", "6.353.01", "CTE Autorizada", 3.00, 200.25},
    {4, 30, "ZECA DESTINO", "2024-03-11", "5.353.01", "CTE Pendente", 0, 50},
    {5, 31, "ANA DESTINO", "2024-03-12", "5.353.01", "CTE Cancelada", 0, 60},
    {6, 30, "ZECA DESTINO", "2024-03-13", "5.353.01", "CTE Gerada", 0, 70},
    {7, 31, "ANA DESTINO", "2024-03-14", "5.353.01", "CTE Inutilizada", 0, 80},
    {8, 30, "ZECA DESTINO", "2024-03-15", "5.353.01", "Pendente", 0, 90},
    {9, 31, "ANA DESTINO", "2024-03-16", "5.353.01", "CTE Enviada", 0, 110},
    {10, 30, "ZECA DESTINO", "2024-03-17", "5.353.01", "Cancelada", 0, 120},
};

// Fixture for the CT-e tests and base of the manifest fixture. It fills the database and gives the
// helpers that print a report and read its text back. GoogleTest builds a new object for each
// test, so the rows, the globals and the folder are set up anew.
class RelatoriosResumidosTest : public JanelaTest {
protected:
    void SetUp() override {
        // Must come first: the statements below need the database that the base fixture sets up.
        JanelaTest::SetUp();
        registra_telas_transporte();
        // This and the two printer settings below are globals, so whatever an earlier test in the
        // same process left in them would carry over into this one.
        pausa_final_barra_progresso = 0;
        forms::impressora_relatorios = {};
        forms::configura_impressora_relatorios = nullptr;
        // An UPDATE adds no row, so company 1 must already exist in the test database.
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'TRANSPORTADORA MODELO LTDA', "
            "TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
            "WHERE CADASTRO = 1");
        // Works whether or not company 2 is already there: MATCHING (CADASTRO) updates the row if
        // the code is found and inserts it otherwise.
        executa(
            "UPDATE OR INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) "
            "VALUES (2, 'FILIAL', 'FILIAL', '1') MATCHING (CADASTRO)");
        // One person for each answer the recipient field can give: customers 30 and 31, supplier
        // 32 and agreement 34 are accepted, while 33 has no role and is refused. Code 999 must
        // stay unregistered, as a test uses it as the unknown code.
        pessoa(30, "ZECA DESTINO", "TIPO_CLIENTE");
        pessoa(31, "ANA DESTINO", "TIPO_CLIENTE");
        pessoa(32, "BETO FORNECEDOR", "TIPO_FORNECEDOR");
        pessoa(33, "CARLA SEM PAPEL", nullptr);
        pessoa(34, "DORA CONVENIO", "TIPO_CONVENIO");
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
            "(1, '5.353.01', 'PRESTACAO DE SERVICO DE TRANSPORTE')");
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
            "(1, '6.353.01', 'PRESTACAO INTERESTADUAL')");
        for (const CteResumido& c : kCtesResumidos) {
            cte(1, c);
        }
        // Another company's authorised CT-e is never listed.
        cte(2, {11, 31, "ANA DESTINO", "2024-03-10", nullptr, "CTE Autorizada", 99, 999});
    }
    // Builds the INSERT around the role: papel is the name of a column, which is set to '2'. For
    // example pessoa(30, "ZECA DESTINO", "TIPO_CLIENTE") gives the columns CADASTRO, NOME,
    // TIPO_CLIENTE and the values 30, 'ZECA DESTINO', '2'. With a null papel both the column and
    // its value are left out, so the person has no role.
    void pessoa(int codigo, const char* nome, const char* papel) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME" +
                (papel ? ", " + std::string(papel) : std::string()) + ") VALUES (" +
                std::to_string(codigo) + ", '" + nome + "'" + (papel ? ", '2'" : "") + ")");
    }
    // Stores one CT-e, in series 1 with "CIF" as its payment form, which the report prints under
    // "Tipo". FRETE_VALOR is 77.77 in every row and matches no expected amount, so "77,77" in the
    // printed text would mean the report read that column instead of TOTAL.
    void cte(int empresa, const CteResumido& c) {
        db::Statement st(
            banco(),
            "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, "
            "DESTINATARIO, "
            "NOME_DESTINATARIO, FONE_DESTINATARIO, NATUREZA_OPERACAO, VALOR_ICMS, TOTAL, "
            "FRETE_VALOR, "
            "STATUS, PLACA, FORMA_PAGAMENTO) VALUES (:EMPRESA, 1, :NUMERO, :EMISSAO, :DEST, :NOME, "
            "'4133334444', :NATUREZA, :ICMS, :TOTAL, 77.77, :STATUS, :PLACA, 'CIF')");
        st.param("EMPRESA") = empresa;
        st.param("NUMERO") = c.numero;
        st.param("EMISSAO") = QDate::fromString(QString::fromLatin1(c.emissao), Qt::ISODate);
        st.param("DEST") = c.destinatario;
        st.param("NOME") = QString::fromLatin1(c.nome);
        // Both branches are written as db::Value because the conditional operator needs one common
        // type, and the null test keeps a null pointer from being turned into text.
        st.param("NATUREZA") =
            c.natureza ? db::Value(QString::fromLatin1(c.natureza)) : db::Value();
        st.param("ICMS") = c.icms;
        st.param("TOTAL") = c.total;
        st.param("STATUS") = QString::fromLatin1(c.status);
        st.param("PLACA") = placa(c.numero);
        st.execute();
    }
    // Pads the number to four digits, so 7 becomes "PLA0007" and 10 becomes "PLA0010". numeros()
    // looks for exactly four digits after "PLA", so the two must change together, and the numbers
    // must stay below 10000.
    static QString placa(int numero) {
        return QStringLiteral("PLA%1").arg(numero, 4, 10, QLatin1Char('0'));
    }
    // "Filtrar", the preview on A4 kept as a PDF; its text.
    QString emite(Driver& d) {
        const QString pdf = dir.filePath(QStringLiteral("resumido.pdf"));
        // The same path is used by each call within a test. Without the removal, a preview that
        // failed to save would leave the previous report in place, and its text would pass for the
        // new one.
        QFile::remove(pdf);
        // The click opens two windows one after the other, and the handlers answer them in that
        // order: the first picks the preview and the paper in the destination dialog, the second
        // saves what the preview shows. The names of the opened windows come back for the check
        // below.
        const QStringList abertas = comJanelas(
            [&] { d.clica(QStringLiteral("btnfiltrar")); },
            {[](Driver& destino) {
                 destino.clica(QStringLiteral("rbVideo"));
                 destino.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                     ->setCurrentText(QStringLiteral("Folha A4"));
                 // Confirms the dialog, so it has to follow the choice of output and paper.
                 destino.clica(QStringLiteral("btnok"));
             },
             [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"),
                                        QStringLiteral("frmvisualizacao_relatorio")}));
        // A report that printed must have raised no message. This also means a test has to read
        // the messages it expects before it calls emite(), or they fail here.
        EXPECT_EQ(mensagens(), QStringList());
        return report::testing::pdfText(pdf);
    }
    // The CT-e numbers printed, by their plates, in the order printed.
    static std::vector<int> numeros(const QString& texto) {
        std::vector<int> n;
        auto it = QRegularExpression(QStringLiteral("PLA(\\d{4})")).globalMatch(texto);
        while (it.hasNext()) {
            // toInt() drops the leading zeros, so "0010" is read as 10. A CT-e printed twice stays
            // in the list twice, and the tests that compare the whole list would notice it.
            n.push_back(it.next().captured(1).toInt());
        }
        return n;
    }
    // For tests that care which CT-e are listed and not in what order. Repeated numbers collapse
    // into one here, so use numeros() where a duplicate must be caught.
    static std::set<int> conjunto(const QString& texto) {
        // The vector is kept in a variable because begin() and end() must belong to the same
        // object; two calls to numeros() would give iterators into two different vectors.
        const std::vector<int> n = numeros(texto);
        return {n.begin(), n.end()};
    }
    // A printed line: the fields in order, apart by blanks only.
    static QRegularExpression linha(const QStringList& campos) {
        QStringList partes;
        for (const QString& c : campos) {
            // Escaping makes the fields literal: the point in "1.000,50" or "Dest." would
            // otherwise match any character.
            partes << QRegularExpression::escape(c);
        }
        // The blank or text edge required on both sides keeps a field from matching part of a
        // longer one, so a line starting with "1" is not found inside "11". Since \s also matches
        // a line break, the fields may be spread over neighbouring lines of the extracted text.
        return QRegularExpression(QStringLiteral("(^|\\s)") + partes.join(QStringLiteral("\\s+")) +
                                  QStringLiteral("(\\s|$)"));
    }
    // Sets the box to a given state whatever it was before, where a click would toggle it. In Qt,
    // setChecked() does not emit clicked(), so use clica() when the test is about what the window
    // does in answer to the user's click.
    static void marca(Driver& d, const QString& caixa, bool marcada) {
        d.controle<QCheckBox>(caixa)->setChecked(marcada);
    }
    // Holds the PDF of emite(); the folder and its contents are deleted when the fixture is
    // destroyed at the end of the test.
    QTemporaryDir dir;
};

// Each set of " Listar " boxes takes its statuses, old words and electronic ones alike; all six
// ticked lists what none does.
TEST_F(RelatoriosResumidosTest, EachStatusBoxListsItsStatuses) {
    struct Caso {
        std::vector<const char*> caixas;
        std::set<int> numeros;
    };
    // The ten CT-e of company 1. Number 11 belongs to company 2 and would make the comparison fail
    // if it were listed.
    const std::set<int> todos{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The billed box takes both "Faturada" (2) and "CTE Autorizada" (1 and 3), the pending box
    // "CTE Pendente" (4) and "Pendente" (8), the cancelled box "CTE Cancelada" (5) and "Cancelada"
    // (10). Two ticked boxes give the union of their rows: {4, 8} and {7} make {4, 7, 8}.
    const Caso casos[] = {
        {{"cblistar_faturados"}, {1, 2, 3}},
        {{"cblistar_pendentes"}, {4, 8}},
        {{"cblistar_cancelados"}, {5, 10}},
        {{"cblistar_gerados"}, {6}},
        {{"cblistar_enviados"}, {9}},
        {{"cblistar_inutilizados"}, {7}},
        {{"cblistar_pendentes", "cblistar_inutilizados"}, {4, 7, 8}},
        {{}, todos},
        {{std::begin(kCaixasStatusCte), std::end(kCaixasStatusCte)}, todos},
    };
    auto j = criaTela(kTelaRelCteTeste);
    Driver d(j.get());
    for (const Caso& c : casos) {
        // The empty case is tested first because front() on an empty vector is undefined
        // behaviour.
        SCOPED_TRACE(c.caixas.empty() ? "none" : c.caixas.size() == 6 ? "all" : c.caixas.front());
        // The window is shared by all the cases, so the boxes of the previous case, and the one
        // ticked on opening, have to be cleared before this case ticks its own.
        for (const char* caixa : kCaixasStatusCte) {
            marca(d, QString::fromLatin1(caixa), false);
        }
        for (const char* caixa : c.caixas) {
            marca(d, QString::fromLatin1(caixa), true);
        }
        EXPECT_EQ(conjunto(emite(d)), c.numeros);
    }
}

// As the window opens: only "Conhecimentos Faturados", no grouping, by name. "Valor Frete" is
// the CT-e's service value, in its lines and its total.
TEST_F(RelatoriosResumidosTest, TheDefaultListsTheBilledCteWithTheirServiceValue) {
    auto j = criaTela(kTelaRelCteTeste);
    Driver d(j.get());
    // These three are checked before anything is touched, as the report below is expected to come
    // from the opening state alone.
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_faturados"))->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    const QString texto = emite(d);
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Relatório dos Conhecimentos de Transporte Resumido")));
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Dest."),
               QStringLiteral("Razão Social / Nome do Destinatário"), QStringLiteral("Placa"),
               QStringLiteral("Valor ICMS"), QStringLiteral("Valor Frete"),
               QStringLiteral("Status"), QStringLiteral("Tipo")})))
        << texto.toStdString();
    // Shows the printed formats as well: the stored "2024-03-05" comes out as 05/03/2024, and the
    // amounts carry a decimal comma. The 162,50 under "Valor Frete" is the TOTAL of the row.
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("1"), QStringLiteral("05/03/2024"), QStringLiteral("30"),
               QStringLiteral("ZECA DESTINO"), placa(1), QStringLiteral("12,00"),
               QStringLiteral("162,50"), QStringLiteral("CTE Autorizada"), QStringLiteral("CIF")})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("2"), QStringLiteral("10/03/2024"), QStringLiteral("31"),
               QStringLiteral("ANA DESTINO"), placa(2), QStringLiteral("1,50"),
               QStringLiteral("100,00"), QStringLiteral("Faturada"), QStringLiteral("CIF")})))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("77,77")));
    EXPECT_FALSE(texto.contains(QStringLiteral("999,00")));  // the other company's
    // The count and both sums cover the three billed rows: 12,00 + 1,50 + 3,00 = 16,50 of ICMS and
    // 162,50 + 100,00 + 200,25 = 462,75 of service value.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("3 Conhecimentos\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. "
                       "==>\\s+16,50\\s+462,75\\s"))))
        << texto.toStdString();
    // By name: ANA's before ZECA's.
    EXPECT_EQ(numeros(texto), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Conhecimentos Status ==>\\s+\\( \\)Pendente \\(X\\)Faturado \\( "
                       "\\)Cancelado \\( \\)Gerado \\( \\)Enviado "
                       "\\( \\)Inutilizado"))))
        << texto.toStdString();
}

// Grouped by recipient, the groups follow the names ("Alfabética", or no order box) or the codes
// ("Numérica"), each closed by its count, its name and its sums; ungrouped "Numérica" follows the
// numbers.
TEST_F(RelatoriosResumidosTest, GroupsFollowTheNameOrTheCodeOfTheRecipient) {
    struct Caso {
        const char* nome;
        bool agrupar;
        bool alfabetica;
        bool numerica;
        std::vector<int> ordem;
    };
    // Grouped by code, recipient 30 comes first with CT-e 1, then 31 with 2 and 3. That is the
    // same sequence as the plain order by number, so the order alone can't tell those two cases
    // apart; the group footers checked below do.
    const Caso casos[] = {
        {"grouped, by name", true, true, false, {2, 3, 1}},
        {"grouped, by code", true, false, true, {1, 2, 3}},
        {"grouped, no order box", true, false, false, {2, 3, 1}},
        {"plain, by number", false, false, true, {1, 2, 3}},
        {"plain, by name", false, true, false, {2, 3, 1}},
    };
    auto j = criaTela(kTelaRelCteTeste);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Brings the window back to its opening state, so the grouping chosen in one case does not
        // reach the next and the billed CT-e are again the ones listed.
        d.clica(QStringLiteral("btnlimpar"));
        if (c.agrupar) {
            // Clicked rather than set through marca(), because it is the click that must make the
            // window untick "cbagrupar_nenhum".
            d.clica(QStringLiteral("cbagrupar_destinatario"));
            EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
        }
        // Both order boxes are set directly so that the case with neither ticked can be reached.
        marca(d, QStringLiteral("cbordem_alfabetica"), c.alfabetica);
        marca(d, QStringLiteral("cbordem_numerica"), c.numerica);
        const QString texto = emite(d);
        EXPECT_EQ(numeros(texto), c.ordem) << texto.toStdString();
        // ANA's group holds CT-e 2 and 3: 1,50 + 3,00 = 4,50 and 100,00 + 200,25 = 300,25. ZECA's
        // holds CT-e 1 alone.
        const QRegularExpression rodapeAna(
            QStringLiteral("2 Conhecimentos\\s+ANA DESTINO ==>\\s+4,50\\s+300,25\\s"));
        const QRegularExpression rodapeZeca(
            QStringLiteral("1 Conhecimentos\\s+ZECA DESTINO ==>\\s+12,00\\s+162,50\\s"));
        // Compared with c.agrupar and not just expected to be true, so the plain cases also prove
        // that no group footer is printed.
        EXPECT_EQ(texto.contains(rodapeAna), c.agrupar) << texto.toStdString();
        EXPECT_EQ(texto.contains(rodapeZeca), c.agrupar);
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("3 Conhecimentos\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. "
                           "==>\\s+16,50\\s+462,75\\s"))));
        if (c.agrupar) {
            // Series and number lead the grouped lines; the recipient heads its group.
            EXPECT_TRUE(texto.contains(
                linha({QStringLiteral("Série"), QStringLiteral("Número"), QStringLiteral("Emissão"),
                       QStringLiteral("Placa"), QStringLiteral("Valor ICMS"),
                       QStringLiteral("Valor Frete")})));
            EXPECT_TRUE(texto.contains(
                linha({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("02/04/2024"),
                       placa(3), QStringLiteral("3,00"), QStringLiteral("200,25")})));
            EXPECT_TRUE(
                texto.contains(linha({QStringLiteral("31"), QStringLiteral("ANA DESTINO")})));
        }
    }
}

// The filter band: one line per filter in use, then the status line; the rows are the ones the
// filters name.
TEST_F(RelatoriosResumidosTest, TheFilterBandShowsEachFilterThenTheStatuses) {
    auto j = criaTela(kTelaRelCteTeste);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_emissao"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtemissao_inicial"));
    d.digita(QStringLiteral("edtemissao_inicial"), QStringLiteral("01/03/2024"));
    d.digita(QStringLiteral("edtemissao_final"), QStringLiteral("31/03/2024"));
    d.clica(QStringLiteral("cbfiltrar_destinatario"));
    d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("31"));
    // Besides turning on the next filter, this moves the focus out of the recipient field, and
    // leaving that field is what fills in the name checked on the next line.
    d.clica(QStringLiteral("cbfiltrar_natureza_operacao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_destinatario")), QStringLiteral("ANA DESTINO"));
    // Typed without its points; the filter band further down must show it as 5.353.01.
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
    // The description is looked up when the focus leaves the code field, so it must move away
    // before the description is read.
    d.foca(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_natureza_operacao")),
              QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
    // Added to the billed box, which is still ticked from the opening of the window.
    marca(d, QStringLiteral("cblistar_cancelados"), true);
    const QString texto = emite(d);
    // Recipient 31 has CT-e 2, 3, 5, 7 and 9. Number 3 falls out by its April date and its nature,
    // 7 and 9 by their status, which leaves billed 2 and cancelled 5.
    EXPECT_EQ(numeros(texto), (std::vector<int>{2, 5}));
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // Gives the index of the first line that matches, or -1 if none does.
    const auto indice = [&linhas](const QRegularExpression& r) {
        for (int i = 0; i < linhas.size(); ++i) {
            if (linhas[i].contains(r)) {
                return i;
            }
        }
        return -1;
    };
    const int emissao = indice(QRegularExpression(
        QStringLiteral("Opções de Filtro ==>\\s+Emissão ==>\\s+01/03/2024 à 31/03/2024")));
    const int destinatario =
        indice(QRegularExpression(QStringLiteral("Detinatário ==>\\s+31\\s+- ANA DESTINO")));
    const int natureza = indice(QRegularExpression(QStringLiteral(
        "Natureza Operação ==>\\s+5\\.353\\.01\\s+- PRESTACAO DE SERVICO DE TRANSPORTE")));
    const int status = indice(QRegularExpression(
        QStringLiteral("Conhecimentos Status ==>\\s+\\( \\)Pendente \\(X\\)Faturado "
                       "\\(X\\)Cancelado \\( \\)Gerado \\( \\)Enviado "
                       "\\( \\)Inutilizado")));
    // The other three positions are measured from this one, so it must be found first. Requiring
    // exactly +1, +2 and +3 proves both the order of the lines and that nothing is printed between
    // them.
    EXPECT_GE(emissao, 0) << texto.toStdString();
    EXPECT_EQ(destinatario, emissao + 1) << texto.toStdString();
    EXPECT_EQ(natureza, emissao + 2) << texto.toStdString();
    EXPECT_EQ(status, emissao + 3) << texto.toStdString();
}

// A quote in the nature code is dropped as it is typed, and one handed back by the lookup finds
// no nature: the rows are those of the code alone, and no statement breaks.
TEST_F(RelatoriosResumidosTest, AQuoteInTheNatureCodeChangesNothing) {
    auto j = criaTela(kTelaRelCteTeste);
    Driver d(j.get());
    marca(d, QStringLiteral("cblistar_pendentes"), true);
    d.clica(QStringLiteral("cbfiltrar_natureza_operacao"));
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("5'353'01"));
    d.foca(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnatureza_operacao")), QStringLiteral("5.353.01"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_natureza_operacao")),
              QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
    // Billed and pending together are 1, 2, 3, 4 and 8; the nature filter removes 3, which has
    // 6.353.01.
    EXPECT_EQ(conjunto(emite(d)), (std::set<int>{1, 2, 4, 8}));

    {
        // Takes the place of the nature lookup and hands back a code with a quote in it, a value
        // that does not pass through the typing of the field. It counts how often it was opened.
        TelaSubstituta consulta(QStringLiteral("frmcons_natureza_operacao"), 0,
                                QStringLiteral("5.353'01"));
        d.foca(QStringLiteral("edtnatureza_operacao"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    // The description found earlier must be gone, which shows that the returned code was looked up
    // again and matched no nature. "Filtrar" then refuses the filter as not filled in.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_natureza_operacao")), QString());
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Natureza de Operação não Informado. Preencha o Campo para Continuar...")});
}

// The recipient takes customers, suppliers and agreements; any other person is named and refused,
// an unknown code emptied; its lookup lists those three kinds.
TEST_F(RelatoriosResumidosTest, TheRecipientIsACustomerSupplierOrAgreement) {
    struct Caso {
        const char* codigo;
        const char* nome;  // shown after leaving; empty: emptied
        QStringList mensagens;
    };
    // The two refusals differ: person 33 exists, so the message names them, while the unknown code
    // 999 is emptied without any message.
    const Caso casos[] = {
        {"30", "ZECA DESTINO", {}},
        {"32", "BETO FORNECEDOR", {}},
        {"34", "DORA CONVENIO", {}},
        {"33",
         "",
         {QStringLiteral("Atenção: CARLA SEM PAPEL Não está configurado como Cliente, Fornecedor "
                         "ou Convênio. Verifique...")}},
        {"999", "", {}},
    };
    auto j = criaTela(kTelaRelCteTeste);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_destinatario"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtdestinatario"), QString::fromLatin1(c.codigo));
        // Only moves the focus to the button without pressing it; leaving the field is what starts
        // the check of the code.
        d.foca(QStringLiteral("btnlimpar"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_destinatario")), QString::fromLatin1(c.nome));
        // An empty expected name stands for a refused code, and in that case the code field itself
        // must be empty too.
        EXPECT_EQ(d.texto(QStringLiteral("edtdestinatario")),
                  *c.nome ? QString::fromLatin1(c.codigo) : QString());
        EXPECT_EQ(mensagens(), c.mensagens);
    }
    {
        // The last case left the field empty, so the name "ANA DESTINO" checked at the end can
        // only come from the person 31 that this lookup hands back.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 31);
        d.foca(QStringLiteral("edtdestinatario"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    // These globals tell the person lookup which kinds to list. They keep their values after it
    // closes, which is why they can be checked here.
    EXPECT_TRUE(consulta_clientes && consulta_fornecedores && consulta_convenios);
    EXPECT_FALSE(consulta_vendedores || consulta_funcionarios || consulta_transportadoras);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_destinatario")), QStringLiteral("ANA DESTINO"));
}

// "Filtrar" checks the filters in order, each refusal on its own field; nothing matching gives
// the plain message and no destination dialog.
TEST_F(RelatoriosResumidosTest, FiltrarChecksTheFiltersInOrder) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> prepara;
        const char* mensagem;
        // Null when the case makes no claim about the focus, as when every filter is valid but no
        // row matches.
        const char* foco;
    };
    // Returns a function that ticks the date filter and types both dates, to be run later by the
    // loop. It captures de and ate by value because these parameters no longer exist when it is
    // called; the string literals they point to do.
    const auto datas = [](const char* de, const char* ate) {
        return [de, ate](Driver& d) {
            d.clica(QStringLiteral("cbfiltrar_emissao"));
            d.digita(QStringLiteral("edtemissao_inicial"), QString::fromLatin1(de));
            d.digita(QStringLiteral("edtemissao_final"), QString::fromLatin1(ate));
        };
    };
    // Each refusal needs the earlier checks to pass, so the final date case gives a valid initial
    // date and the nature case fills in recipient 30 first. 32/03/2024 is a day that does not
    // exist. The last case has valid dates, but in 2020, while the CT-e are all from 2024.
    const Caso casos[] = {
        {"initial date", datas("", "31/03/2024"),
         "Atenção: Data Inicial da Emissão não Informado ou Inválido. Verifique...",
         "edtemissao_inicial"},
        {"final date", datas("01/03/2024", "32/03/2024"),
         "Atenção: Data Final da Emissão não Informado ou Inválido. Verifique...",
         "edtemissao_final"},
        {"recipient", [](Driver& d) { d.clica(QStringLiteral("cbfiltrar_destinatario")); },
         "Atenção: Destinatário não Informado. Preencha o Campo para Continuar...",
         "edtdestinatario"},
        {"nature",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_destinatario"));
             d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("30"));
             d.clica(QStringLiteral("cbfiltrar_natureza_operacao"));
         },
         "Atenção: Natureza de Operação não Informado. Preencha o Campo para Continuar...",
         "edtnatureza_operacao"},
        {"nothing matches", datas("01/01/2020", "31/01/2020"),
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...",
         nullptr},
    };
    auto j = criaTela(kTelaRelCteTeste);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the filters of the previous case, since an unfilled one left ticked would be
        // refused in place of the one under test.
        d.clica(QStringLiteral("btnlimpar"));
        c.prepara(d);
        // Discards any message raised while the fields were being filled, so that the check below
        // sees just those of "Filtrar".
        mensagens();
        // No window handlers are passed because neither a refusal nor an empty result may open a
        // window.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        // The expected texts are plain char literals with accents, so they are decoded as UTF-8;
        // fromLatin1(), enough for the field names, would garble them.
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        if (c.foco) {
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        }
    }
}

// The manifests: by carrier name unless "Numérica", the carrier and taker filters, the goods'
// value summed.
class RelatorioManifestoTest : public RelatoriosResumidosTest {
protected:
    void SetUp() override {
        // Runs first because it registers the windows and creates person 30, who is the taker of
        // two of the manifests below.
        RelatoriosResumidosTest::SetUp();
        pessoa(40, "TRANSPORTES RAPIDO", "TIPO_TRANSPORTADORA");
        pessoa(42, "BETA CARGAS", "TIPO_TRANSPORTADORA");
        // Has no role at all, which makes 41 a valid taker but a refused carrier.
        pessoa(41, "TOMADORA SEM PAPEL", nullptr);
        // manifesto() always names vehicle 1 of its carrier, so each carrier used there needs a
        // vehicle with that internal code.
        for (int t : {40, 42}) {
            executa(
                "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, PLACA, "
                "ESTADO_PLACA) "
                "VALUES (" +
                std::to_string(t) + ", 1, 'ABC1D23', 'PR')");
        }
        // The authorised box takes "MDFE Autorizado" (1 and 2) and the plain "Autorizado" (5), so
        // the default report lists three manifests worth 1000.50 + 250.25 + 9.25 = 1260.00. The
        // closed 3 and the pending 4 show up only when their own boxes are ticked and the other
        // filters let them through.
        manifesto(1, 40, 41, "MDFE Autorizado", 1000.50);
        manifesto(2, 42, 30, "MDFE Autorizado", 250.25);
        manifesto(3, 40, 30, "MDFE Encerrado", 70);
        manifesto(4, 40, 41, "MDFE Pendente", 5);
        manifesto(5, 42, 41, "Autorizado", 9.25);
    }
    void manifesto(int numero, int transportadora, int tomador, const char* status, double valor) {
        db::Statement st(
            banco(),
            "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
            "TRANSPORTADORA, VEICULO_TRACAO, TOMADOR, VALOR_TOTAL_MERCADORIA) VALUES (1, 1, "
            ":NUMERO, "
            ":EMISSAO, :STATUS, :TRANSPORTADORA, 1, :TOMADOR, :VALOR)");
        st.param("NUMERO") = numero;
        // The number doubles as the day in March 2024. It has to stay between 1 and 9, because
        // manifestos() recognises a line by a date whose day starts with 0.
        st.param("EMISSAO") = QDate(2024, 3, numero);
        st.param("STATUS") = QString::fromLatin1(status);
        st.param("TRANSPORTADORA") = transportadora;
        st.param("TOMADOR") = tomador;
        st.param("VALOR") = valor;
        st.execute();
    }
    // The manifest numbers in the order printed: each line starts with its number and date.
    static std::vector<int> manifestos(const QString& texto) {
        std::vector<int> n;
        // Both vehicles have the same plate, so it could not tell the manifests apart the way it
        // does for the CT-e. The pattern is tied to the start of a line, so a number followed by a
        // date further along a line is not taken for a manifest.
        auto it = QRegularExpression(QStringLiteral("(?:^|\\n)\\s*(\\d+)\\s+0\\d/03/2024"))
                      .globalMatch(texto);
        while (it.hasNext()) {
            n.push_back(it.next().captured(1).toInt());
        }
        return n;
    }
};

// Prints the manifest report twice from one window: first as it opens, with the authorised
// manifests sorted by carrier name, then after "Numérica" is clicked, sorted by number.
TEST_F(RelatorioManifestoTest, ListsTheAuthorisedManifestsByCarrierWithTheGoodsValue) {
    auto j = criaTela(kTelaRelMdfeTeste);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório dos Manifestos Resumido"));
    QString texto = emite(d);
    EXPECT_TRUE(texto.contains(
        QStringLiteral("Relatório dos Manifestos de Documentos Eletrônicos Resumido")));
    EXPECT_TRUE(
        texto.contains(linha({QStringLiteral("Número"), QStringLiteral("Emissão"),
                              QStringLiteral("Transp."), QStringLiteral("Nome do Transportadora"),
                              QStringLiteral("Tomador"), QStringLiteral("Nome do Tomador"),
                              QStringLiteral("Valor Merc."), QStringLiteral("Status")})))
        << texto.toStdString();
    // The taker is printed by name although person 41 has no role. The amount also shows the
    // thousands point: 1000.50 comes out as "1.000,50".
    EXPECT_TRUE(
        texto.contains(linha({QStringLiteral("1"), QStringLiteral("01/03/2024"),
                              QStringLiteral("40"), QStringLiteral("TRANSPORTES RAPIDO"),
                              QStringLiteral("41"), QStringLiteral("TOMADORA SEM PAPEL"),
                              QStringLiteral("1.000,50"), QStringLiteral("MDFE Autorizado")})))
        << texto.toStdString();
    // BETA's before TRANSPORTES'.
    EXPECT_EQ(manifestos(texto), (std::vector<int>{2, 5, 1})) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(
        "3 Manifestos\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+1\\.260,00\\s"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Manifesto Status ==>\\s+\\( \\)Pendente \\(X\\)Autorizado \\( \\)Cancelado "
                       "\\( \\)Gerado \\( \\)Enviado "
                       "\\( \\)Encerrado"))))
        << texto.toStdString();

    // A real click, since the window itself must untick "Alfabética" in answer. The statuses are
    // unchanged, so the same three manifests come back in another order.
    d.clica(QStringLiteral("cbordem_numerica"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    EXPECT_EQ(manifestos(emite(d)), (std::vector<int>{1, 2, 5}));
}

// Follows the two person filters through one window: refusal of a wrong or empty code, the
// filtered report, and then the lookup (F4) and the registration (F3) opened from each field. The
// steps build on one another, so their order matters.
TEST_F(RelatorioManifestoTest, TheCarrierAndTakerFiltersNameTheirPeople) {
    auto j = criaTela(kTelaRelMdfeTeste);
    Driver d(j.get());
    // A taker is any person; a carrier only a carrier.
    d.clica(QStringLiteral("cbfiltrar_transportadora"));
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("41"));
    d.foca(QStringLiteral("btnlimpar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: TOMADORA SEM PAPEL não está configurado como transportadora. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QString());
    // The carrier filter is still ticked but its code was emptied by the refusal above, so
    // "Filtrar" stops at it.
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Transportadora não informada. Preencha o campo para continuar...")});
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("40"));
    d.clica(QStringLiteral("cbfiltrar_tomador"));
    // With carrier 40 accepted, the check goes on to the taker, which is still empty.
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Tomador não informado. Preencha o campo para continuar...")});
    d.digita(QStringLiteral("edttomador"), QStringLiteral("41"));
    d.foca(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_tomador")), QStringLiteral("TOMADORA SEM PAPEL"));
    // With all six statuses ticked the status rejects none of the manifests here, so just the
    // carrier and the taker decide what is listed.
    for (const char* caixa : {"cblistar_pendentes", "cblistar_autorizados", "cblistar_cancelados",
                              "cblistar_gerados", "cblistar_enviados", "cblistar_encerrados"}) {
        marca(d, QString::fromLatin1(caixa), true);
    }
    const QString texto = emite(d);
    // Carrier 40 has manifests 1, 3 and 4, and 3 falls out because its taker is 30. The total
    // checked below is 1000.50 + 5.00 = 1005.50.
    EXPECT_EQ(manifestos(texto), (std::vector<int>{1, 4})) << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("Transportadora ==>\\s+40\\s+- TRANSPORTES RAPIDO"))));
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("Tomador ==>\\s+41\\s+- TOMADORA SEM PAPEL"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Manifesto Status ==>\\s+\\(X\\)Pendente \\(X\\)Autorizado \\(X\\)Cancelado "
                       "\\(X\\)Gerado \\(X\\)Enviado "
                       "\\(X\\)Encerrado"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(
        "2 Manifestos\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+1\\.005,50\\s"))))
        << texto.toStdString();
    // The carrier's lookup lists carriers only; the taker's every kind.
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 42);
        d.foca(QStringLiteral("edttransportadora"));
        d.tecla(Qt::Key_F4);
        // Has to be checked before the second F4, because the taker's lookup sets the same globals
        // again.
        EXPECT_TRUE(consulta_transportadoras);
        EXPECT_FALSE(consulta_clientes || consulta_fornecedores || consulta_convenios ||
                     consulta_vendedores || consulta_funcionarios);
        d.foca(QStringLiteral("edttomador"));
        d.tecla(Qt::Key_F4);
        // All six flags off means no restriction by kind, which fits a field that accepts any
        // person.
        EXPECT_FALSE(consulta_transportadoras || consulta_clientes || consulta_fornecedores ||
                     consulta_convenios || consulta_vendedores || consulta_funcionarios);
        EXPECT_EQ(consulta.aberturas, 2);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("BETA CARGAS"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_tomador")), QStringLiteral("BETA CARGAS"));
    // F3 opens the person registration: for a new carrier from the carrier's field, with nothing
    // handed over from the taker's.
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    // The carrier comes first on purpose for the check: its F3 leaves cadastra_transportadora
    // true, so the false expected for the taker proves that the taker's field clears it.
    const struct {
        const char* campo;
        bool transportadora;
    } registros[] = {{"edttransportadora", true}, {"edttomador", false}};
    for (const auto& r : registros) {
        SCOPED_TRACE(r.campo);
        // Set to a person other than zero before each key press, so that the 0 expected afterwards
        // shows that F3 itself cleared the selection.
        cliente_selecionado = 30;
        d.foca(QString::fromLatin1(r.campo));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastra_transportadora, r.transportadora);
        EXPECT_EQ(cliente_selecionado, 0);
    }
    EXPECT_EQ(cadastro.aberturas, 2);
    // Clears the person selection, which is kept in globals and would otherwise outlive this test.
    limpa_selecao_pessoa();
}

}  // namespace
}  // namespace zx::test
