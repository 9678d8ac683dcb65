// The customer list through its window: which customers each choice lists, in which order and
// layout, the contact columns, the birthday month with its day lists from the clock's year, the
// agreement and seller fields with their checks, and the filter band. The customers are written
// here; the lines each printout must hold are worked out from them and looked for in the PDF of
// the preview.

#include "common/origem_dados.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "reports/finance/pessoas_teste.h"
#include "reports/finance/relatorio_financeiro_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
namespace cliente_teste {

using namespace pessoas_teste;

// Passed to criaTela by abre() and by the city lookup test, which runs the same steps on this
// window and on the supplier list.
const QString kTela = QStringLiteral("frmrel_cliente");

// One row is used three times: SetUp inserts it, esperados filters and sorts it, and linhaPessoa
// and segundaLinha turn it into printed text. A new field needs a place in each of the three where
// it matters, and kPessoas is filled by position, so the order of the fields is part of the
// contract.
struct Pessoa {
    int codigo;
    const char* nome;
    const char* fantasia;
    // "2" marks a customer. GILBERTO FORNECEDOR carries "1" and must never be printed, although he
    // would pass many of the filters.
    const char* tipo_cliente;
    // "1" is an active customer and "2" an inactive one; esperados reads it that way round.
    const char* inativo;
    const char* tipo_pessoa;
    // A code may be set and still have no row in the city table, as with kSemCidade. Such a person
    // has a city code but no city name or state, which differs from 0, where there is no code at
    // all.
    int cidade;  // 0: none
    int rota;
    int ramo;
    int vendedor;  // 0: none
    int convenio;  // 0: none
    const char* acerto;
    // "2" passes the credit bureau filter, "1" does not.
    const char* spc;
    // An invalid QDate means no birthday: it goes to the database as an absent value, sorts first
    // in birthday order and leaves its column out of the expected line.
    QDate nascimento;
};
// Codes, names, trade names and birthdays each sort in another order; two born on 5 March, one
// on 5 July and one on 4 July.
const Pessoa kPessoas[] = {
    {307, "ANA LIMA", "ZULU", "2", "1", "Fisica", 99901, 5, 9, 21, 31, "1", "1", QDate(2000, 3, 5)},
    {303, "BRUNO COSTA", "YANKEE", "2", "1", "Juridica", 99902, 6, 10, 23, 0, "2", "2",
     QDate(1990, 7, 5)},
    {305, "CARLA DIAS", "XRAY", "2", "2", "Fisica", 99903, 5, 10, 21, 31, "1", "1",
     QDate(1985, 7, 4)},
    {301, "DANIEL ELIAS", "WHISKY", "2", "1", "Juridica", 0, 6, 9, 0, 0, "1", "2",
     QDate(1972, 2, 29)},
    {304, "EDUARDO FARIA", "VICTOR", "2", "1", "Fisica", kSemCidade, 5, 9, 21, 0, "2", "1",
     QDate()},
    {302, "FABIO GOMES", "UNIFORM", "2", "2", "Juridica", 99901, 6, 10, 23, 31, "1", "1",
     QDate(1999, 1, 10)},
    {308, "HELENA IRIS", "TANGO", "2", "1", "Fisica", 99903, 5, 9, 21, 0, "1", "2",
     QDate(1995, 3, 5)},
    {306, "GILBERTO FORNECEDOR", "SIERRA", "1", "1", "Fisica", 99901, 5, 9, 21, 31, "1", "1",
     QDate(1980, 3, 6)},
};

// The contact columns, worked out from the code.
QString fone01(const Pessoa& p) {
    // Each contact column has its own prefix in front of the code, so a value printed in the wrong
    // column or on the wrong customer's line breaks the comparison. For code 307 the four numbers
    // are 1130307, 1131307, 1132307 and 1199307.
    return QStringLiteral("1130%1").arg(p.codigo);
}
QString fone02(const Pessoa& p) {
    return QStringLiteral("1131%1").arg(p.codigo);
}
QString fax(const Pessoa& p) {
    return QStringLiteral("1132%1").arg(p.codigo);
}
QString celular(const Pessoa& p) {
    return QStringLiteral("1199%1").arg(p.codigo);
}
QString contato(const Pessoa& p) {
    return QStringLiteral("CONTATO %1").arg(p.codigo);
}
QString cnpj_cpf(const Pessoa& p) {
    // The two kinds of person get documents of different shape: 307, a natural person, has
    // 111.222.307-00 and 303, a legal person, has 11.222.333/0303-00.
    return QLatin1String(p.tipo_pessoa) == QLatin1String("Fisica")
               ? QStringLiteral("111.222.%1-00").arg(p.codigo)
               : QStringLiteral("11.222.333/0%1-00").arg(p.codigo);
}
QString ie_rg(const Pessoa& p) {
    return QStringLiteral("IE%1").arg(p.codigo);
}
QString endereco(const Pessoa& p) {
    return QStringLiteral("RUA %1").arg(p.codigo);
}
QString bairro(const Pessoa& p) {
    return QStringLiteral("BAIRRO %1").arg(p.codigo);
}

// With por_cidade set only Cadastro still makes a difference; the other three values all give city
// and then name.
enum class Ordem { Cadastro, Nome, Fantasia, Aniversario };

// What a run asks for; the defaults are those of "Limpar".
struct Escolha {
    // The two status flags filter only when they differ. Both ticked and both unticked list every
    // customer, and the person kinds below follow the same rule.
    bool ativos = true;
    bool inativos = false;
    bool fisica = true;
    bool juridica = true;
    Ordem ordem = Ordem::Nome;
    // Zero means that the filter is not ticked, here and for the other codes. City and state
    // exclude each other in the window, so a choice must not set both: escolhe would end with the
    // state alone while esperados would apply the two.
    int cidade = 0;
    const char* estado = nullptr;
    int rota = 0;
    int vendedor = 0;
    int ramo = 0;
    int convenio = 0;
    const char* acerto = nullptr;  // "1" pending, "2" concluded
    bool spc = false;
    // Zero leaves the birthday unfiltered, and the two days below are then ignored.
    int mes = 0;  // birthday month, 1 to 12
    int dia_inicial = 1;
    // This is also an index into the window's day list, so a month shorter than 31 days needs its
    // own end day: for April, 30 or less.
    int dia_final = 31;
    bool por_cidade = false;
    bool endereco = false;
    bool contato = false;
};

// The customers the choice lists, in the order the report must print them (an absent city or
// birthday first, as the database sorts an absent value).
std::vector<Pessoa> esperados(const Escolha& e) {
    // The model of the report's query: each ticked filter drops the rows that fail it, then one
    // key sorts what is left. It repeats the report's rules on its own and reads nothing from the
    // window or the database, so a changed rule in the report must be changed here as well.
    std::vector<Pessoa> r;
    for (const Pessoa& p : kPessoas) {
        // Null when the person has no city or a code without a row, so each use of ci below is
        // guarded.
        const Cidade* ci = cidade(p.cidade);
        const bool ativo = QLatin1String(p.inativo) == QLatin1String("1");
        const bool fisica = QLatin1String(p.tipo_pessoa) == QLatin1String("Fisica");
        // A person is dropped by the first condition that holds. With the defaults, ativos true
        // and inativos false differ, so CARLA and FABIO, both "2", fall out and five customers
        // stay. With both true the pair is equal, the status condition is skipped and all seven
        // customers stay. A state filter also drops whoever has no city row, and a month filter
        // whoever has no birthday.
        if (QLatin1String(p.tipo_cliente) != QLatin1String("2") ||
            (e.ativos != e.inativos && ativo != e.ativos) ||
            (e.fisica != e.juridica && fisica != e.fisica) || (e.cidade && p.cidade != e.cidade) ||
            (e.estado && (!ci || QLatin1String(ci->estado) != QLatin1String(e.estado))) ||
            (e.rota && p.rota != e.rota) || (e.vendedor && p.vendedor != e.vendedor) ||
            (e.ramo && p.ramo != e.ramo) || (e.convenio && p.convenio != e.convenio) ||
            (e.acerto && QLatin1String(p.acerto) != QLatin1String(e.acerto)) ||
            (e.spc && QLatin1String(p.spc) != QLatin1String("2")) ||
            (e.mes && (!p.nascimento.isValid() || p.nascimento.month() != e.mes ||
                       p.nascimento.day() < e.dia_inicial || p.nascimento.day() > e.dia_final))) {
            continue;
        }
        // The rows are copied, so sorting them later leaves kPessoas in its written order.
        r.push_back(p);
    }
    using Chave =
        std::tuple<std::optional<QString>, std::optional<int>, std::optional<QString>, QString>;
    // The key holds city name, city code, birthday and a last text, compared from left to right.
    // Parts that an order does not use stay equal for everybody and decide nothing. An empty
    // optional compares below any value, which puts absent cities and birthdays first.
    const auto chave = [&e](const Pessoa& p) -> Chave {
        const Cidade* ci = cidade(p.cidade);
        // Zero becomes an empty optional, so a person without a city comes before one whose code
        // has no row. By city and name, DANIEL (no name, no code) precedes EDUARDO (no name, a
        // code).
        const auto codigo_cidade = p.cidade ? std::optional<int>(p.cidade) : std::nullopt;
        const QString nome = QString::fromLatin1(p.nome);
        // The code is compared as text. That equals numeric order only while all codes have the
        // same number of digits, as the three-digit ones here do; 1000 would sort before 301.
        const QString codigo = QString::number(p.codigo);
        if (e.por_cidade) {
            // In code order the cities follow their codes, otherwise their names. The city code
            // stays in the second key as a tie-break, so two cities of one name would not have
            // their customers mixed.
            return e.ordem == Ordem::Cadastro
                       ? Chave({}, codigo_cidade, {}, codigo)
                       : Chave(ci ? std::optional<QString>(QLatin1String(ci->nome)) : std::nullopt,
                               codigo_cidade, {}, nome);
        }
        // The birthday leaves the switch by break and gets its key below; the other orders return
        // here.
        switch (e.ordem) {
            case Ordem::Cadastro:
                return Chave({}, {}, {}, codigo);
            case Ordem::Fantasia:
                // The name after the bar settles equal trade names. In the present data the trade
                // names run exactly against the names, from TANGO for HELENA to ZULU for ANA, so a
                // report that ignored this order could not pass.
                return Chave({}, {}, {}, QString::fromLatin1(p.fantasia) + u'|' + nome);
            case Ordem::Nome:
                return Chave({}, {}, {}, nome);
            case Ordem::Aniversario:
                break;
        }
        // Month, then day, then name.
        return Chave({}, {},
                     p.nascimento.isValid()
                         ? std::optional<QString>(p.nascimento.toString(QStringLiteral("MMdd")))
                         : std::nullopt,
                     nome);
    };
    // std::sort does not keep the order of equal elements, so the keys must differ. They do
    // because each ends in the name or the code, which no two rows share. By birthday the seven
    // customers come as EDUARDO (none), FABIO 0110, DANIEL 0229, ANA 0305, HELENA 0305, CARLA 0704
    // and BRUNO 0705; the year of birth plays no part.
    std::sort(r.begin(), r.end(),
              [&chave](const Pessoa& a, const Pessoa& b) { return chave(a) < chave(b); });
    return r;
}

// The customer's first line, as pdftotext shows it with the blanks between columns made one.
QString linhaPessoa(const Pessoa& p, const Escolha& e) {
    // For code 307 the default layout gives "307 ANA LIMA ZULU 111.222.307-00 IE307 1130307
    // 05/03". The columns are joined with one blank, and an absent value adds nothing, not even a
    // blank.
    QStringList campos{QString::number(p.codigo), QString::fromLatin1(p.nome)};
    // The address layout returns early: the birthday is not printed in it, and the phone moves to
    // the second line. Code 307 gives "307 ANA LIMA RUA 307 BAIRRO 307 ALFAVILLE".
    if (e.endereco) {
        const Cidade* ci = cidade(p.cidade);
        campos << endereco(p) << bairro(p);
        // Grouped by city, the name stands in the group's header and not on the customer's line.
        // Without a city row there is no name to expect.
        if (!e.por_cidade && ci) {
            campos << QString::fromLatin1(ci->nome);
        }
        return campos.join(u' ');
    }
    // Contact replaces trade name, document and registration; phone 01 and the birthday stay at
    // the end in both layouts.
    if (e.contato) {
        campos << contato(p) << fone02(p) << fax(p) << celular(p);
    } else {
        campos << QString::fromLatin1(p.fantasia) << cnpj_cpf(p) << ie_rg(p);
    }
    campos << fone01(p);
    // EDUARDO has no birthday, so his line ends with phone 01.
    if (p.nascimento.isValid()) {
        campos << p.nascimento.toString(QStringLiteral("dd/MM"));
    }
    return campos.join(u' ');
}
// The second line of the layouts with the address.
QString segundaLinha(const Pessoa& p, const Escolha& e) {
    // Used only together with the address. The order of phone 01 differs from the one-line
    // layouts: here it stands before the other phones or the document, there it comes after them.
    return e.contato
               ? QStringList{contato(p), fone01(p), fone02(p), fax(p), celular(p)}.join(u' ')
               : QStringList{QString::fromLatin1(p.fantasia), fone01(p), cnpj_cpf(p), ie_rg(p)}
                     .join(u' ');
}

// What the printout must hold, in this order: each city's header, its customers and its count,
// then the report's count.
QStringList sequencia(const Escolha& e) {
    std::vector<LinhasPessoa> linhas;
    for (const Pessoa& p : esperados(e)) {
        // The city code travels with the lines so that sequencia_impressa can tell the groups
        // apart. With por_cidade, esperados has already put customers of one city next to each
        // other.
        LinhasPessoa l{p.cidade, {linhaPessoa(p, e)}};
        // Both lines go into one entry, so the second must follow its own customer's first line
        // and not merely appear somewhere in the printout.
        if (e.endereco) {
            l.linhas << segundaLinha(p, e);
        }
        linhas.push_back(l);
    }
    // The last argument is the word for the people counted; the supplier list has its own window
    // and is not covered by this sequence.
    return sequencia_impressa(linhas, e.por_cidade, QStringLiteral("Clientes"));
}

// The customer lines of the printout, in the order printed.
QStringList pessoasImpressas(const QStringList& impressas, const Escolha& e) {
    QStringList todas;
    // All of kPessoas is tried, not just the expected customers, so a person who should have been
    // filtered out is still recognised and makes the comparison with esperados fail.
    for (const Pessoa& p : kPessoas) {
        todas << linhaPessoa(p, e);
    }
    QStringList r;
    for (const QString& l : impressas) {
        // A line counts only when it matches whole. A customer with one wrong column is therefore
        // missing from the result, and one printed twice appears twice; either way the lists
        // differ.
        if (todas.contains(l)) {
            r << l;
        }
    }
    return r;
}

// Each test starts with the same customers and a fixed clock. The tests open the window with
// abre(), drive it through a Driver and compare with the functions above. The Driver works on the
// dialog's raw pointer, so the dialog must be declared first and outlive it.
class ClienteTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        // A fatal assertion or a skip in the base SetUp only returns from that function. Without
        // this test the inserts would go on with a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // relogio is shared by the whole program, so it is put back in TearDown. 2024 is a leap
        // year, which gives February 29 days until a test sets another clock.
        relogio = [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); };
        // The cities, and the routes, lines of business, sellers and agreement inserted below, are
        // the rows that the codes in kPessoas refer to. Their descriptions are also what the
        // filter band must show, so changing a text here means changing the expected band lines.
        cidades(banco());
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'ROTA NORTE')");
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (6, 'ROTA SUL')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (9, 'MERCADOS')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (10, 'PADARIAS')");
        // Sellers of this company, of another and of none, and a person who is no seller.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) VALUES (21, 'ANA "
            "VENDEDORA', '2', 1)");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) VALUES (22, 'BETO "
            "DE FORA', '2', 2)");
        // VEN_EMPRESA is left out of the insert, which makes this a seller of every company: the
        // field accepts code 23 but empties 22, who belongs to company 2.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR) VALUES (23, 'CAIO DE TODAS', "
            "'2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) VALUES (24, 'DORA "
            "NAO VENDE', '1', 1)");
        // An agreement and a person who is none.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CONVENIO) VALUES (31, 'CONVENIO SAUDE', "
            "'2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CONVENIO) VALUES (32, 'JOÃO DA SILVA', "
            "'1')");
        for (const Pessoa& p : kPessoas) {
            // The values are bound by name, and the contact columns come from the same functions
            // that build the expected lines, so table and expectation cannot drift apart.
            db::Statement st(banco(),
                             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, TIPO_CLIENTE, "
                             "CLI_INATIVO, TIPO_PESSOA, "
                             "CIDADE, CLI_ROTA, CLI_RAMO_ATIVIDADE, VENDEDOR, CLI_CONVENIO, "
                             "ACERTO_CADASTRO, CLI_SPC, "
                             "CLI_DATA_NASCIMENTO, ENDERECO, BAIRRO, CNPJ_CPF, IE_RG, FONE_01, "
                             "FONE_02, FAX, CELULAR, "
                             "CLI_PESSOA_DEPTO_COMPRAS) VALUES (:C, :N, :F, :TC, :I, :TP, :CI, :R, "
                             ":RA, :V, :CV, :A, "
                             ":S, :D, :E, :B, :CP, :IE, :F1, :F2, :FX, :CE, :CT)");
            st.param("C") = p.codigo;
            st.param("N") = QString::fromLatin1(p.nome);
            st.param("F") = QString::fromLatin1(p.fantasia);
            st.param("TC") = QString::fromLatin1(p.tipo_cliente);
            st.param("I") = QString::fromLatin1(p.inativo);
            st.param("TP") = QString::fromLatin1(p.tipo_pessoa);
            // Zero is how kPessoas writes "none"; the table gets an empty value instead, since a
            // stored 0 would count as a code and sort differently from an absent one. The seller,
            // agreement and birthday below are handled alike.
            st.param("CI") = p.cidade ? db::Value(p.cidade) : db::Value();
            st.param("R") = p.rota;
            st.param("RA") = p.ramo;
            st.param("V") = p.vendedor ? db::Value(p.vendedor) : db::Value();
            st.param("CV") = p.convenio ? db::Value(p.convenio) : db::Value();
            st.param("A") = QString::fromLatin1(p.acerto);
            st.param("S") = QString::fromLatin1(p.spc);
            st.param("D") = p.nascimento.isValid() ? db::Value(p.nascimento) : db::Value();
            st.param("E") = endereco(p);
            st.param("B") = bairro(p);
            st.param("CP") = cnpj_cpf(p);
            st.param("IE") = ie_rg(p);
            st.param("F1") = fone01(p);
            st.param("F2") = fone02(p);
            st.param("FX") = fax(p);
            st.param("CE") = celular(p);
            st.param("CT") = contato(p);
            st.execute();
        }
    }
    void TearDown() override {
        // Google Test calls TearDown even when SetUp failed or skipped, so the real clock comes
        // back in each case and later tests do not inherit a fixed date.
        relogio = [] { return QDateTime::currentDateTime(); };
        RelatorioFinanceiroTest::TearDown();
    }

    // The caller owns the window; it must stay alive for as long as the Driver made from it is in
    // use.
    std::unique_ptr<QDialog> abre() { return criaTela(kTela); }

    // Puts the window in the choice's state, from "Limpar".
    static void escolhe(Driver& d, const Escolha& e) {
        // Starting from "Limpar" lets one window serve many choices in a row, with nothing left
        // over from the one before.
        d.clica(QStringLiteral("btnlimpar"));
        marca(d, "cblistar_cliente_ativo", e.ativos);
        marca(d, "cblistar_cliente_inativo", e.inativos);
        marca(d, "cblistar_pessoa_fisica", e.fisica);
        marca(d, "cblistar_pessoa_juridica", e.juridica);
        marca(d, "cblistar_endereco_completo", e.endereco);
        marca(d, "cblistar_contato_depto_compra", e.contato);
        // The pointer is tested before its first character is read, because null is the usual
        // value and means that neither box is ticked.
        marca(d, "cblistar_acerto_cadastro_pendente", e.acerto && *e.acerto == '1');
        marca(d, "cblistar_acerto_cadastro_concluido", e.acerto && *e.acerto == '2');
        marca(d, "cblistar_cliente_spc", e.spc);
        marca(d, "cbagrupar_cidade", e.por_cidade);
        marca(d, "cbordenar_cadastro", e.ordem == Ordem::Cadastro);
        marca(d, "cbordenar_fantasia", e.ordem == Ordem::Fantasia);
        marca(d, "cbordenar_nome", e.ordem == Ordem::Nome);
        marca(d, "cbordenar_data", e.ordem == Ordem::Aniversario);
        // The box is ticked before anything is typed, because the edit field belongs to a ticked
        // filter. Tab then leaves the field, and leaving it is what looks the code up and fills
        // the name that the band prints.
        const auto codigo = [&d](const char* chave, const QString& valor) {
            d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
            d.digita(QStringLiteral("edt") + QLatin1String(chave), valor);
            d.tecla(Qt::Key_Tab);
        };
        const std::pair<const char*, int> codigos[] = {{"cidade", e.cidade},
                                                       {"rota", e.rota},
                                                       {"vendedor", e.vendedor},
                                                       {"ramo_atividade", e.ramo},
                                                       {"convenio", e.convenio}};
        for (const auto& [chave, valor] : codigos) {
            // A code of zero leaves its filter unticked. Ticking it without a value would make
            // "Filtrar" refuse to run.
            if (valor) {
                codigo(chave, QString::number(valor));
            }
        }
        if (e.estado) {
            codigo("estado", QString::fromLatin1(e.estado));
        }
        if (e.mes) {
            // The order matters: ticking selects January, choosing a month refills both day lists,
            // and only then can the days be set. Days chosen earlier would be lost in the refill.
            // The lists count from 0, so March is index 2 and day 5 is index 4.
            d.clica(QStringLiteral("cbfiltrar_data_aniversario"));
            d.controle<QComboBox>(QStringLiteral("cbfiltro_mes"))->setCurrentIndex(e.mes - 1);
            d.controle<QComboBox>(QStringLiteral("cbfiltro_dia_inicial"))
                ->setCurrentIndex(e.dia_inicial - 1);
            d.controle<QComboBox>(QStringLiteral("cbfiltro_dia_final"))
                ->setCurrentIndex(e.dia_final - 1);
        }
    }
};

// Each choice of status, person kind, order, code filter, registration fix, credit bureau,
// birthday, grouping, address and contact lists the customers it names, in its order and
// layout, under its title, with its lines in the filter band and the person kinds always there,
// each city with its header and count, the report with its own count and no grand-total caption.
TEST_F(ClienteTest, EachChoiceListsItsCustomersInItsOrderAndLayout) {
    const QString ativos = QStringLiteral("Relatório dos Clientes Ativos");
    const QString inativos = QStringLiteral("Relatório dos Clientes Inativos");
    const QString todos = QStringLiteral("Relatório dos Clientes");
    const QString ambos = QStringLiteral("Clientes ==> ( X ) Pessoa Física ( X ) Pessoa Jurídica");
    // The caption of the trade name is shorter here than in the grouped layout below, so the two
    // texts cannot be shared. The layout with the contact has one caption for both.
    const QString resumidas = QStringLiteral(
        "Cadastro Razão Social / Nome do Cliente Fant./Sobren. Cnpj / Cpf IE / RG Fone 01 Data "
        "Aniversário");
    const QString resumidas_cidade = QStringLiteral(
        "Cadastro Razão Social / Nome do Cliente Fant./Sobrenome Cnpj / Cpf IE / RG Fone 01 Data "
        "Aniversário");
    const QString resumidas_contato = QStringLiteral(
        "Cadastro Razão Social / Nome do Cliente Contato Fone 02 Fax Celular Fone 01 Data "
        "Aniversário");
    const QString detalhadas =
        QStringLiteral("Cadastro Razão Social / Nome do Cliente Endereço Bairro Cidade");
    const QString detalhadas_cidade =
        QStringLiteral("Cadastro Razão Social / Nome do Cliente Endereço Bairro");
    const QString segunda = QStringLiteral("Fantasia / Sobrenome Fone 01 Cnpj / Cpf IE / RG");
    const QString segunda_contato = QStringLiteral("Contato Fone 01 Fone 02 Fax Celular");
    // The last two members have defaults, so most cases name only their choice, title and
    // captions. A case with other person kinds must still write an empty faixa before tipos, as
    // the members are filled by position.
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString titulo;
        QStringList colunas;
        QStringList faixa{};  // the band's lines besides the person kinds
        QString tipos = QStringLiteral("Clientes ==> ( X ) Pessoa Física ( X ) Pessoa Jurídica");
    };
    // The designated initialisers must follow the order in which Escolha declares its fields. Some
    // cases differ only in order: the July birthdays come as BRUNO, CARLA by name but as CARLA,
    // BRUNO by birthday, 4 July before 5 July. The title depends on the status alone: both and
    // neither give the plain one.
    const Caso casos[] = {
        {"defaults", {}, ativos, {resumidas}},
        {"both statuses", {.inativos = true}, todos, {resumidas}},
        {"neither status", {.ativos = false}, todos, {resumidas}},
        {"inactive only", {.ativos = false, .inativos = true}, inativos, {resumidas}},
        {"neither person kind",
         {.inativos = true, .fisica = false, .juridica = false},
         todos,
         {resumidas}},
        {"natural persons",
         {.juridica = false},
         ativos,
         {resumidas},
         {},
         QStringLiteral("Clientes ==> ( X ) Pessoa Física ( ) Pessoa Jurídica")},
        {"legal persons",
         {.inativos = true, .fisica = false},
         todos,
         {resumidas},
         {},
         QStringLiteral("Clientes ==> ( ) Pessoa Física ( X ) Pessoa Jurídica")},
        {"code order", {.inativos = true, .ordem = Ordem::Cadastro}, todos, {resumidas}},
        {"trade-name order", {.inativos = true, .ordem = Ordem::Fantasia}, todos, {resumidas}},
        // Month, day, then name: 5 March before 4 July, 4 July before 5 July.
        {"birthday order", {.inativos = true, .ordem = Ordem::Aniversario}, todos, {resumidas}},
        {"city",
         {.inativos = true, .cidade = 99901},
         todos,
         {resumidas},
         {QStringLiteral("Cidade ==> 99901 - ALFAVILLE")}},
        // Without a city row, no state.
        {"state",
         {.inativos = true, .estado = "SP"},
         todos,
         {resumidas},
         {QStringLiteral("Estado ==> SP - SAO PAULO")}},
        {"route",
         {.inativos = true, .rota = 5},
         todos,
         {resumidas},
         {QStringLiteral("Rota ==> 5 - ROTA NORTE")}},
        {"seller",
         {.inativos = true, .vendedor = 21},
         todos,
         {resumidas},
         {QStringLiteral("Vendedor ==> 21 - ANA VENDEDORA")}},
        {"seller of every company",
         {.inativos = true, .vendedor = 23},
         todos,
         {resumidas},
         {QStringLiteral("Vendedor ==> 23 - CAIO DE TODAS")}},
        {"line of business",
         {.inativos = true, .ramo = 10},
         todos,
         {resumidas},
         {QStringLiteral("Ramo Atividade ==> 10 - PADARIAS")}},
        {"agreement",
         {.inativos = true, .convenio = 31},
         todos,
         {resumidas},
         {QStringLiteral("Convênio ==> 31 - CONVENIO SAUDE")}},
        {"every code at once",
         {.inativos = true, .cidade = 99901, .rota = 5, .vendedor = 21, .ramo = 9, .convenio = 31},
         todos,
         {resumidas},
         {QStringLiteral("Cidade ==> 99901 - ALFAVILLE"), QStringLiteral("Rota ==> 5 - ROTA NORTE"),
          QStringLiteral("Vendedor ==> 21 - ANA VENDEDORA"),
          QStringLiteral("Ramo Atividade ==> 9 - MERCADOS"),
          QStringLiteral("Convênio ==> 31 - CONVENIO SAUDE")}},
        {"fix pending",
         {.inativos = true, .acerto = "1"},
         todos,
         {resumidas},
         {QStringLiteral("Acerto Cadastro ==> ( X ) Pendente ( ) Concluído")}},
        {"fix concluded",
         {.inativos = true, .acerto = "2"},
         todos,
         {resumidas},
         {QStringLiteral("Acerto Cadastro ==> ( ) Pendente ( X ) Concluído")}},
        {"credit bureau",
         {.inativos = true, .spc = true},
         todos,
         {resumidas},
         {QStringLiteral("Clientes ==> ( X ) Enviados ao SPC")}},
        {"birthdays of March",
         {.inativos = true, .mes = 3},
         todos,
         {resumidas},
         {QStringLiteral("Aniversário ==> Março")}},
        {"birthdays of 5 July",
         {.inativos = true, .mes = 7, .dia_inicial = 5, .dia_final = 5},
         todos,
         {resumidas},
         {QStringLiteral("Aniversário ==> Julho")}},
        {"birthdays of July by birthday",
         {.inativos = true, .ordem = Ordem::Aniversario, .mes = 7},
         todos,
         {resumidas},
         {QStringLiteral("Aniversário ==> Julho")}},
        {"contact", {.inativos = true, .contato = true}, todos, {resumidas_contato}},
        {"by city", {.inativos = true, .por_cidade = true}, todos, {resumidas_cidade}},
        {"by city, code order",
         {.inativos = true, .ordem = Ordem::Cadastro, .por_cidade = true},
         todos,
         {resumidas_cidade}},
        // Grouped, the birthday orders nothing: city, then name.
        {"by city, birthday order",
         {.inativos = true, .ordem = Ordem::Aniversario, .por_cidade = true},
         todos,
         {resumidas_cidade}},
        {"by city with contact",
         {.inativos = true, .por_cidade = true, .contato = true},
         todos,
         {resumidas_contato}},
        {"address", {.inativos = true, .endereco = true}, todos, {detalhadas, segunda}},
        {"address with contact",
         {.inativos = true, .endereco = true, .contato = true},
         todos,
         {detalhadas, segunda_contato}},
        {"by city with the address",
         {.inativos = true, .por_cidade = true, .endereco = true},
         todos,
         {detalhadas_cidade, segunda}},
        {"by city with the address and contact",
         {.inativos = true, .por_cidade = true, .endereco = true, .contato = true},
         todos,
         {detalhadas_cidade, segunda_contato}},
    };
    // One window serves all the cases, so they also show that a filter, order or layout of one run
    // does not carry over into the next.
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(d, c.escolha);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        // Fatal, since nothing after it can be judged without a printout. The messages are added
        // to the failure because a refused filter explains an empty text.
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        const QStringList impressas = linhasImpressas(texto);
        QStringList esperadas;
        for (const Pessoa& p : esperados(c.escolha)) {
            esperadas << linhaPessoa(p, c.escolha);
        }
        // Guards the case itself: with no expected customer the comparison below would pass on an
        // empty report.
        ASSERT_FALSE(esperadas.isEmpty());
        // Compares customers and order alone, so a failure here points at the filter or the
        // sorting; confere_sequencia then adds the second lines, the headers and the counts.
        EXPECT_EQ(pessoasImpressas(impressas, c.escolha), esperadas) << texto.toStdString();
        confere_sequencia(impressas, sequencia(c.escolha), texto);
        EXPECT_EQ(titulo(impressas), c.titulo) << texto.toStdString();
        // simplified() makes each run of blanks and line breaks one blank, so a band line is found
        // however the PDF spaces or breaks it.
        const QString corrido = texto.simplified();
        QStringList faixa = c.faixa;
        faixa << c.tipos;
        for (const QString& f : faixa) {
            EXPECT_TRUE(corrido.contains(f)) << f.toStdString() << "\n" << texto.toStdString();
        }
        // Every line of the band ends with its carriage return.
        EXPECT_EQ(rotulos_filtro_relatorio.count(QChar(13)), c.faixa.size() + 1);
        // One carriage return for each line in faixa and one for the person kinds: the case with
        // every code at once has five lines and so six returns.
        EXPECT_TRUE(rotulos_filtro_relatorio.endsWith(QChar(13)));
        EXPECT_FALSE(texto.contains(QStringLiteral("T.O.T.A.L.")));
        EXPECT_FALSE(texto.contains(QStringLiteral("GILBERTO")));
        // The first caption line is looked for whole, and with the address the second must follow
        // it directly; mid() takes as many lines as the case names.
        const qsizetype captions = impressas.indexOf(c.colunas.front());
        EXPECT_GE(captions, 0) << texto.toStdString();
        EXPECT_EQ(impressas.mid(captions, c.colunas.size()), c.colunas);
    }
}

// Ticking the birthday shows January with its 31 days; a month chosen refills both day lists with
// its days in the clock's year, from the first to the last; unticking hides them. An end day
// before the start day, or no month, stops "Filtrar" with its message on the month list.
TEST_F(ClienteTest, BirthdayMonthOffersItsDaysInTheClocksYear) {
    auto j = abre();
    Driver d(j.get());
    // Reads all the entries of a list, so that a missing, doubled or misplaced day shows, which a
    // count alone would not reveal.
    const auto dias = [&d](const char* lista) {
        QStringList r;
        auto* c = d.controle<QComboBox>(QString::fromLatin1(lista));
        for (int i = 0; i < c->count(); ++i) {
            r << c->itemText(i);
        }
        return r;
    };
    // The expected entries are plain numbers without a leading zero, from "1" to the last day.
    const auto ate = [](int ultimo) {
        QStringList r;
        for (int dia = 1; dia <= ultimo; ++dia) {
            r << QString::number(dia);
        }
        return r;
    };
    const QStringList entradas{
        QStringLiteral("cbfiltro_mes"), QStringLiteral("cbfiltrar_periodo_aniversario"),
        QStringLiteral("cbfiltro_dia_inicial"), QStringLiteral("cbfiltro_dia_final")};
    for (const QString& e : entradas) {
        EXPECT_FALSE(d.visivel(e)) << e.toStdString();
    }
    d.clica(QStringLiteral("cbfiltrar_data_aniversario"));
    for (const QString& e : entradas) {
        EXPECT_TRUE(d.visivel(e)) << e.toStdString();
    }
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro_mes"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro_mes"))->currentText(),
              QStringLiteral("Janeiro"));
    // The period box is ticked and disabled at once: the days always go with the month, and the
    // user cannot take the period away alone.
    EXPECT_TRUE(
        d.controle<QCheckBox>(QStringLiteral("cbfiltrar_periodo_aniversario"))->isChecked());
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_periodo_aniversario")));
    EXPECT_EQ(dias("cbfiltro_dia_inicial"), ate(31));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro_dia_final"))->currentText(),
              QStringLiteral("31"));

    struct Caso {
        int ano;
        const char* digitado;  // what the user types into the month list
        const char* mes;
        int dias;
    };
    // The years cover the leap rules: 2024 gives February 29 days, 2025 gives 28, and 2100 also
    // 28, as it divides by 100 but not by 400. "abril" shows that the typed name is matched
    // without regard to case and shown as the list writes it.
    const Caso casos[] = {{2024, "Fevereiro", "Fevereiro", 29},
                          {2025, "Fevereiro", "Fevereiro", 28},
                          {2024, "abril", "Abril", 30},
                          {2023, "Dezembro", "Dezembro", 31},
                          {2100, "Fevereiro", "Fevereiro", 28}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The year is copied into the function, which stays in relogio after this round of the
        // loop has ended.
        relogio = [ano = c.ano] { return QDateTime(QDate(ano, 6, 15), QTime(10, 0)); };
        // Another month first, so the one typed is a change.
        d.controle<QComboBox>(QStringLiteral("cbfiltro_mes"))->setCurrentIndex(6);
        // The focus leaves the month list, so the typing that follows enters it anew. July was set
        // just above and has 31 days, so for February and April a list that was not refilled would
        // show too many days.
        d.foca(QStringLiteral("cbfiltro_dia_inicial"));
        d.digita(QStringLiteral("cbfiltro_mes"), QString::fromUtf8(c.digitado));
        EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro_mes"))->currentText(),
                  QString::fromUtf8(c.mes));
        for (const char* lista : {"cbfiltro_dia_inicial", "cbfiltro_dia_final"}) {
            EXPECT_EQ(dias(lista), ate(c.dias)) << lista;
        }
        // A refill also resets the choice to the whole month: the first day at the start and the
        // last day at the end, 1 and 29 for February 2024.
        EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro_dia_inicial"))->currentText(),
                  QStringLiteral("1"));
        EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro_dia_final"))->currentText(),
                  QString::number(c.dias));
    }

    struct Recusa {
        const char* nome;
        const char* mes;
        int dia_inicial;
        int dia_final;
        const char* mensagem;
    };
    const Recusa recusas[] = {
        {"end before start", "Março", 10, 9,
         "O dia inicial do período de aniversário não pode ser maior do que o dia final. "
         "Verifique..."},
        {"no month", "", 1, 1, "Mês do Aniversário não Informado ou Inválido. Verifique..."},
        {"no such month", "Xyz", 1, 1,
         "Mês do Aniversário não Informado ou Inválido. Verifique..."},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.nome);
        // Each refusal starts from a valid July, so it comes from the month or days of its own row
        // and not from what the previous row left.
        d.controle<QComboBox>(QStringLiteral("cbfiltro_mes"))->setCurrentIndex(6);
        d.foca(QStringLiteral("cbfiltro_dia_inicial"));
        d.digita(QStringLiteral("cbfiltro_mes"), QString::fromUtf8(r.mes));
        // Typing an empty text changes nothing by itself; Backspace is the key that clears the
        // month.
        if (QString::fromUtf8(r.mes).isEmpty()) {
            d.tecla(Qt::Key_Backspace);
        }
        // The days are set after the month, whose change refills their lists. For March, 10 and 9
        // become the indexes 9 and 8, and the end lies before the start.
        d.controle<QComboBox>(QStringLiteral("cbfiltro_dia_inicial"))
            ->setCurrentIndex(r.dia_inicial - 1);
        d.controle<QComboBox>(QStringLiteral("cbfiltro_dia_final"))
            ->setCurrentIndex(r.dia_final - 1);
        d.foca(QStringLiteral("btnfiltrar"));
        // An empty result means that no window was opened, so the refusal comes before the
        // preview.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        // The whole list is compared, so a second message, for instance one for the month and one
        // for the days, would fail as well.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro_mes"));
    }

    // The month is still the invalid one of the last refusal, which makes the run below a real
    // check that an unticked filter is not examined.
    d.clica(QStringLiteral("cbfiltrar_data_aniversario"));
    for (const QString& e : entradas) {
        EXPECT_FALSE(d.visivel(e)) << e.toStdString();
    }
    EXPECT_FALSE(
        d.controle<QCheckBox>(QStringLiteral("cbfiltrar_periodo_aniversario"))->isChecked());
    // Unticked, the month is no filter and no refusal.
    EXPECT_FALSE(imprimeVideo(d, QStringLiteral("btnfiltrar")).isEmpty());
    // filtro_relatorio holds the condition text of the run just made; the birthday column must be
    // absent from it, not merely bound to wide limits.
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("CLI_DATA_NASCIMENTO")));
    // "Limpar" clears the month.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro_mes"))->currentText(), QString());
}

// The agreement and seller fields: a person of the kind is shown by name; one registered but not
// of the kind is named in a message and emptied; a code of nobody, or a seller of another
// company, is emptied silently.
TEST_F(ClienteTest, AgreementAndSellerFieldsCheckThePersonsKind) {
    auto j = abre();
    Driver d(j.get());
    struct Caso {
        const char* chave;
        const char* digitado;
        const char* codigo;
        const char* nome;
        const char* mensagem;
    };
    // 32 and 21 are both people without an agreement, yet only 32 is named: his TIPO_CONVENIO is
    // '1', while the seller 21 was inserted with no value there and is emptied silently. Among the
    // sellers, 24 is of this company but has '1' as his kind and is named, and 22 belongs to
    // company 2 and gets no message.
    const Caso casos[] = {
        {"convenio", "31", "31", "CONVENIO SAUDE", nullptr},
        {"convenio", "32", "", "",
         "JOÃO DA SILVA não está configurado como Convênio. Verifique..."},
        {"convenio", "999", "", "", nullptr},
        {"convenio", "21", "", "", nullptr},
        {"vendedor", "21", "21", "ANA VENDEDORA", nullptr},
        {"vendedor", "23", "23", "CAIO DE TODAS", nullptr},
        {"vendedor", "22", "", "", nullptr},
        {"vendedor", "24", "", "",
         "DORA NAO VENDE não está configurado como Vendedor. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.digitado);
        const QString chave = QString::fromLatin1(c.chave);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        d.digita(QStringLiteral("edt") + chave, QString::fromLatin1(c.digitado));
        // The check runs when the field is left, so the texts can be read only after Tab.
        d.tecla(Qt::Key_Tab);
        // A refused code must empty both the code and the name; a name left behind would suggest a
        // filter that is not there.
        EXPECT_EQ(d.texto(QStringLiteral("edt") + chave), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_") + chave), QString::fromUtf8(c.nome));
        // Without an expected message the list must be empty, which is how the silent cases are
        // told from those that name the person.
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QStringLiteral("Atenção: ") +
                                                        QString::fromUtf8(c.mensagem)}
                                          : QStringList{});
    }
}

// The agreement and seller buttons open the person lookup listing agreements or sellers only;
// the code it answers is looked up as one typed. F3 opens the person registration.
TEST_F(ClienteTest, AgreementAndSellerLookupsListTheirKindOnly) {
    auto j = abre();
    Driver d(j.get());
    struct Caso {
        const char* chave;
        int resposta;
        const char* codigo;
        const char* nome;
        bool convenios;
    };
    const Caso casos[] = {{"convenio", 31, "31", "CONVENIO SAUDE", true},
                          {"convenio", 32, "", "", true},
                          {"vendedor", 21, "21", "ANA VENDEDORA", false},
                          {"vendedor", 22, "", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + std::to_string(c.resposta));
        const QString chave = QString::fromLatin1(c.chave);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        // All four flags start as true, as another window might leave them. The button must
        // therefore switch off the three that do not apply, and not merely switch on its own.
        consulta_clientes = consulta_fornecedores = consulta_convenios = consulta_vendedores = true;
        // Stands in for the person lookup and answers with the given code. It has to exist before
        // the click and is gone at the end of the round, so the next one counts its openings from
        // zero.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), c.resposta);
        d.clica(QStringLiteral("sb") + chave);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta_convenios, c.convenios);
        EXPECT_EQ(consulta_vendedores, !c.convenios);
        EXPECT_FALSE(consulta_clientes || consulta_fornecedores);
        // The answer passes the same check as a typed code: 32 and 22 come back from the lookup
        // and are still emptied.
        EXPECT_EQ(d.texto(QStringLiteral("edt") + chave), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_") + chave), QString::fromUtf8(c.nome));
        // The agreement answered with 32 raises its message, which is collected here so that it
        // does not remain for what follows.
        mensagens();
        // F3 opens the person registration for an ordinary person, whatever another window
        // left preset.
        cadastra_fornecedor = true;
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d.foca(QStringLiteral("edt") + chave);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        // The flag was set to true just before, so false here shows that the F3 key itself resets
        // it.
        EXPECT_FALSE(cadastra_fornecedor);
    }
}

// The city lookup of the customer and supplier lists reads the server's cities, whatever another
// window left (the till's own copy): the button and F4 open it so, and the city it answers fills
// the code and name.
TEST_F(ClienteTest, CityLookupReadsTheServersCities) {
    // Both lists are run through the same steps, so a change to the city field in either window
    // has to keep this behaviour.
    for (const QString& tela : {kTela, QStringLiteral("frmrel_fornecedor")}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = criaTela(tela);
        Driver d(j.get());
        d.clica(QStringLiteral("cbfiltrar_cidade"));
        for (bool tecla : {false, true}) {
            SCOPED_TRACE(tecla ? "F4" : "sbcidade");
            // Set again in every round, because the lookup changes it: the first opening leaves
            // the server as the source, and F4 would then start from the right value without
            // having set it.
            origem_dados = QStringLiteral("Frente Caixa");
            TelaSubstituta consulta(QStringLiteral("frmcons_cidade"), kCidades[1].codigo);
            if (tecla) {
                d.foca(QStringLiteral("edtcidade"));
                d.tecla(Qt::Key_F4);
            } else {
                d.clica(QStringLiteral("sbcidade"));
            }
            EXPECT_EQ(consulta.aberturas, 1);
            // The source is the one seen by the lookup when it opened. Reading origem_dados after
            // the click would not show what the lookup had to work with.
            EXPECT_EQ(consulta.origem_recebida, QStringLiteral("Servidor"));
            EXPECT_EQ(d.texto(QStringLiteral("edtcidade")), QString::number(kCidades[1].codigo));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QLatin1String(kCidades[1].nome));
        }
    }
    // origem_dados is shared by the whole program, so it is given the server's value again for the
    // tests that run after this one.
    origem_dados = QStringLiteral("Servidor");
}

// Each ticked code filter left empty stops "Filtrar" with its own message, in the order the
// filters are checked (the seller before the line of business, though its row comes after);
// city and state, and the two registration fixes, exclude each other.
TEST_F(ClienteTest, EmptyFiltersAreRefusedInTheirOrderAndPairsExcludeEachOther) {
    auto j = abre();
    Driver d(j.get());
    // A newly opened window puts the focus on the first filter.
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_cidade"));
    struct Recusa {
        std::vector<const char*> marcados;
        const char* campo;
        const char* mensagem;
    };
    // The boxes are ticked in the order listed, and the expected field is never simply the first
    // one ticked when there are several. With agreement, line of business and seller ticked, the
    // seller is refused; without the seller it is the line of business, and the agreement comes
    // last.
    const Recusa recusas[] = {
        {{"cidade"}, "edtcidade", "Cidade"},
        {{"estado"}, "edtestado", "Estado"},
        {{"rota", "convenio"}, "edtrota", "Rota do Cliente"},
        {{"convenio", "ramo_atividade", "vendedor"}, "edtvendedor", "Vendedor"},
        {{"convenio", "ramo_atividade"}, "edtramo_atividade", "Ramo de Atividade do Cliente"},
        {{"convenio"}, "edtconvenio", "Convênio"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.campo);
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* chave : r.marcados) {
            d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
        }
        // Only the first empty filter is reported, with no preview opened, so a row with three
        // ticked boxes still expects a single message.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem) +
                        QStringLiteral(" não Informado. Preencha o Campo para Continuar...")});
        // The focus goes to the edit field of the refused filter, so the user can type the code at
        // once.
        EXPECT_EQ(d.focado(), QString::fromLatin1(r.campo));
    }

    struct Par {
        const char* um;
        const char* outro;
    };
    const Par pares[] = {
        {"cbfiltrar_cidade", "cbfiltrar_estado"},
        {"cblistar_acerto_cadastro_pendente", "cblistar_acerto_cadastro_concluido"}};
    for (const Par& p : pares) {
        SCOPED_TRACE(p.um);
        d.clica(QStringLiteral("btnlimpar"));
        for (const auto& [primeiro, segundo] :
             {std::pair{p.um, p.outro}, std::pair{p.outro, p.um}}) {
            d.clica(QString::fromLatin1(primeiro));
            d.clica(QString::fromLatin1(segundo));
            EXPECT_TRUE(d.controle<QCheckBox>(QString::fromLatin1(segundo))->isChecked());
            EXPECT_FALSE(d.controle<QCheckBox>(QString::fromLatin1(primeiro))->isChecked());
        }
    }
    // Here the pair is followed into the edit fields: ticking the city hides the state's field and
    // moves the focus to the city's own.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_estado"));
    d.clica(QStringLiteral("cbfiltrar_cidade"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtestado")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcidade"));

    // Tab runs down the rows: the birthday before the seller.
    d.clica(QStringLiteral("btnlimpar"));
    // The path holds the controls reached by Tab, ending with the seller and leaving out the
    // agreement it starts from.
    const QStringList caminho =
        d.tabulaAte(QStringLiteral("cbfiltrar_convenio"), QStringLiteral("cbfiltrar_vendedor"));
    // The extra parentheses keep the commas inside the braces from being read by the macro as
    // separate arguments.
    EXPECT_EQ(caminho, (QStringList{QStringLiteral("cbfiltrar_data_aniversario"),
                                    QStringLiteral("cbfiltrar_vendedor")}));
}

// Every value typed goes to the statement bound; the band still shows it as typed, and the
// seller is compared on the customer's own seller column.
TEST_F(ClienteTest, TypedValuesAreBoundParameters) {
    auto j = abre();
    Driver d(j.get());
    // Only ANA LIMA meets all of these: route 5 leaves out FABIO, who shares her city, and
    // GILBERTO, who matches every value, is no customer. Her birthday, 5 March, lies between day 2
    // and day 20.
    Escolha e;
    e.inativos = true;
    e.cidade = 99901;
    e.rota = 5;
    e.vendedor = 21;
    e.ramo = 9;
    e.convenio = 31;
    e.acerto = "1";
    e.mes = 3;
    e.dia_inicial = 2;
    e.dia_final = 20;
    escolhe(d, e);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    QStringList esperadas;
    for (const Pessoa& p : esperados(e)) {
        esperadas << linhaPessoa(p, e);
    }
    // Without an expected customer the comparison would prove nothing about the bound values; with
    // one, each parameter must have reached the statement with the right value.
    ASSERT_FALSE(esperadas.isEmpty());
    EXPECT_EQ(pessoasImpressas(linhasImpressas(texto), e), esperadas);
    for (const char* parametro :
         {":CIDADE", ":ROTA", ":VENDEDOR", ":RAMO_ATIVIDADE", ":CONVENIO", ":ACERTO_CADASTRO",
          ":MES_ANIVERSARIO", ":DIA_INICIAL_ANIVERSARIO", ":DIA_FINAL_ANIVERSARIO",
          ":TIPO_PESSOA"}) {
        // The person kind is the exception in the list: both boxes are ticked, so its parameter
        // must be absent, while the others must each be present.
        if (QLatin1String(parametro) == QLatin1String(":TIPO_PESSOA")) {
            EXPECT_FALSE(
                filtro_relatorio.contains(QLatin1String(parametro)));  // both kinds: no condition
            continue;
        }
        EXPECT_TRUE(filtro_relatorio.contains(QLatin1String(parametro))) << parametro;
    }
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("CL.VENDEDOR = :VENDEDOR")));
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("CLI_VENDEDOR")));
    // The typed values must not stand in the condition text, where only the parameter names
    // belong. One-digit values are looked for with the equals sign, since a lone digit could turn
    // up in the text for another reason.
    for (const char* digitado : {"99901", "= 5", "21", "= 9", "31", "'1'", "= 3", "20"}) {
        EXPECT_FALSE(filtro_relatorio.contains(QLatin1String(digitado))) << digitado;
    }
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Vendedor ==> 21 - ANA VENDEDORA")));
}

}  // namespace cliente_teste
}  // namespace zx::test
