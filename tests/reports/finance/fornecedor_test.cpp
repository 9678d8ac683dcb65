// The supplier list through its window: which suppliers each choice lists, in which order and
// layout, the city and state filters, and the filter band. The suppliers are written here; the
// lines each printout must hold are worked out from them and looked for in the PDF of the preview.

#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "reports/finance/pessoas_teste.h"
#include "reports/finance/relatorio_financeiro_teste.h"

#include <QCheckBox>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
namespace fornecedor_teste {

using namespace pessoas_teste;

// Writes eight persons to the database, works the supplier report window by clicks and typing, and
// compares what it prints with lines computed from the same eight rows. One Escolha feeds both
// sides of a comparison: escolhe turns it into clicks, while esperados filters and sorts kPessoas
// by it and sequencia turns the result into the text to look for. A changed row therefore moves
// the stored data and the expectation together. Each test keeps one window open throughout, so
// what a run leaves in it reaches the next one unless btnlimpar is clicked in between.
const QString kTela = QStringLiteral("frmrel_fornecedor");

// One row of CAD_PESSOA, kept as plain text so that SetUp can store it and the line builders can
// print it. The rows cover the edge cases: 202 has no city, 204 has a city code without a row, and
// 206 is of another type and must stay out of every list.
struct Pessoa {
    int codigo;
    const char* nome;
    const char* fantasia;
    // Only "2" counts as a supplier in esperados; row 206 carries "1".
    const char* tipo_fornecedor;
    // "1" is active and "2" inactive, so the larger number is the switched-off state.
    const char* inativo;
    const char* tipo_pessoa;
    int cidade;  // 0: none
    const char* endereco;
    const char* bairro;
    const char* cnpj_cpf;
    const char* ie_rg;
    const char* fone;
};
// Codes, names and trade names each sort in another order.
const Pessoa kPessoas[] = {
    {207, "ANTONIO SILVA", "ZETA", "2", "1", "Fisica", 99901, "RUA UM 1", "CENTRO",
     "111.111.111-11", "11111", "1130000001"},
    {203, "BRUNO COSTA", "KAPPA", "2", "1", "Juridica", 99902, "RUA DOIS 2", "VILA",
     "22.222.222/0001-22", "22222", "4130000002"},
    {205, "CARLOS DIAS", "OMEGA", "2", "2", "Fisica", 99903, "RUA TRES 3", "JARDIM",
     "333.333.333-33", "33333", "1130000003"},
    {201, "DIEGO ALVES", "BETA", "2", "1", "Juridica", 99901, "RUA QUATRO 4", "PORTO",
     "44.444.444/0001-44", "44444", "1130000004"},
    {204, "EVA NUNES", "ALFA", "2", "1", "Fisica", kSemCidade, "RUA CINCO 5", "LAGO",
     "555.555.555-55", "55555", "1130000005"},
    {202, "FABIO REIS", "GAMA", "2", "2", "Juridica", 0, "RUA SEIS 6", "SERRA",
     "66.666.666/0001-66", "66666", "1130000006"},
    {208, "HELENA ROCHA", "DELTA", "2", "1", "Juridica", 99903, "RUA SETE 7", "MORRO",
     "77.777.777/0001-77", "77777", "1130000007"},
    {206, "GILBERTO CLIENTE", "EPSILON", "1", "1", "Fisica", 99901, "RUA OITO 8", "CENTRO",
     "888.888.888-88", "88888", "1130000008"},
};

// Without grouping, this picks the sort text. Grouped by city, only Cadastro makes a difference:
// Nome and Fantasia then give the same order.
enum class Ordem { Cadastro, Nome, Fantasia };

// What a run asks for; the defaults are those of "Limpar".
struct Escolha {
    // The test cases set these fields by designated initialisers, which C++ accepts only in
    // declaration order, so moving a field here breaks the cases that name it together with
    // another.
    bool ativos = true;
    bool inativos = false;
    bool fisica = true;
    bool juridica = true;
    Ordem ordem = Ordem::Nome;
    // 0 means no city filter. No case sets a city and a state together, because ticking one filter
    // in the window unticks the other.
    int cidade = 0;
    const char* estado = nullptr;
    bool por_cidade = false;
    bool endereco = false;
};

// The suppliers the choice lists, in the order the report must print them (an empty city or
// name first, as the database sorts an absent value).
std::vector<Pessoa> esperados(const Escolha& e) {
    // With the defaults this yields 207, 203, 201, 204, 208: the active suppliers by name. Rows
    // 205 and 202 fall out as inactive and 206 by its type.
    std::vector<Pessoa> r;
    for (const Pessoa& p : kPessoas) {
        // Null both for a person without a city and for a code that has no row; the state filter
        // and the sort key treat the two alike up to the city code.
        const Cidade* ci = cidade(p.cidade);
        const bool ativo = QLatin1String(p.inativo) == QLatin1String("1");
        const bool fisica = QLatin1String(p.tipo_pessoa) == QLatin1String("Fisica");
        // A pair of boxes filters only when exactly one is ticked; both or neither let every row
        // through. With ativos false and inativos true the pair differs, so a row whose ativo is
        // true is skipped. A state filter also drops rows whose city is unknown: "SP" keeps 207,
        // 205, 201 and 208, but neither 202 nor 204.
        if (QLatin1String(p.tipo_fornecedor) != QLatin1String("2") ||
            (e.ativos != e.inativos && ativo != e.ativos) ||
            (e.fisica != e.juridica && fisica != e.fisica) || (e.cidade && p.cidade != e.cidade) ||
            (e.estado && (!ci || QLatin1String(ci->estado) != QLatin1String(e.estado)))) {
            continue;
        }
        r.push_back(p);
    }
    // All branches must build the same tuple type, optional name, optional code and text, so the
    // parts a given order does not use are filled with empty optionals that compare equal.
    const auto chave = [&e](const Pessoa& p) {
        const Cidade* ci = cidade(p.cidade);
        const auto nome_cidade =
            ci ? std::optional<QString>(QLatin1String(ci->nome)) : std::nullopt;
        // An empty optional sorts before any value. By city name, 202 has neither name nor code
        // and comes first, then 204 with no name but code 99999, then ABADIA, ALFAVILLE and
        // BETANIA.
        const auto codigo_cidade = p.cidade ? std::optional<int>(p.cidade) : std::nullopt;
        if (e.por_cidade) {
            // In code order the city's code leads instead of its name, so the groups run none,
            // 99901, 99902, 99903, 99999, and 204 moves from second place to last.
            return e.ordem == Ordem::Cadastro
                       ? std::tuple(std::optional<QString>(), codigo_cidade,
                                    QString::number(p.codigo))
                       : std::tuple(nome_cidade, codigo_cidade, QString::fromLatin1(p.nome));
        }
        // Codes are compared as text, which matches numeric order only because they all have three
        // digits; a code such as 1000 would sort before 201. The trade name takes the name after
        // it to settle a tie.
        const QString texto = e.ordem == Ordem::Cadastro   ? QString::number(p.codigo)
                              : e.ordem == Ordem::Fantasia ? QString::fromLatin1(p.fantasia) +
                                                                 u'|' + QString::fromLatin1(p.nome)
                                                           : QString::fromLatin1(p.nome);
        return std::tuple(std::optional<QString>(), std::optional<int>(), texto);
    };
    // std::sort does not keep the order of equal elements, so the keys have to be distinct. Each
    // key ends in a code or a name, and both are unique in kPessoas.
    std::sort(r.begin(), r.end(),
              [&chave](const Pessoa& a, const Pessoa& b) { return chave(a) < chave(b); });
    return r;
}

// The supplier's first line, as pdftotext shows it with the blanks between columns made one.
QString linhaPessoa(const Pessoa& p) {
    // Row 207 gives "207 ANTONIO SILVA ZETA 111.111.111-11 11111 1130000001". The text must match
    // a whole printed line, so a change of column or of column order in the report has to be made
    // here too.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(p.codigo)
        .arg(QLatin1String(p.nome), QLatin1String(p.fantasia), QLatin1String(p.cnpj_cpf),
             QLatin1String(p.ie_rg), QLatin1String(p.fone));
}
// Its address line: the city's name only when the list is not grouped by city.
QString linhaEndereco(const Pessoa& p, bool com_cidade) {
    const Cidade* ci = cidade(p.cidade);
    // Without a city name the pattern leaves a blank at the end, which trimmed removes because the
    // printed lines have none. Row 204 gives "RUA CINCO 5 LAGO", row 207 ungrouped "RUA UM 1
    // CENTRO ALFAVILLE".
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(p.endereco), QLatin1String(p.bairro),
             com_cidade && ci ? QLatin1String(ci->nome) : QLatin1String())
        .trimmed();
}

// The supplier lines of the printout, in the order printed.
QStringList pessoasImpressas(const QStringList& impressas) {
    // Built from every row and not just the expected ones, so that a person who should have been
    // left out shows up in the result and makes the comparison fail. A line printed twice is kept
    // twice for the same reason.
    QStringList todas;
    for (const Pessoa& p : kPessoas) {
        todas << linhaPessoa(p);
    }
    QStringList r;
    for (const QString& l : impressas) {
        if (todas.contains(l)) {
            r << l;
        }
    }
    return r;
}

// What the printout must hold, in this order: each city's header, its suppliers (with their
// address line) and its count, then the report's count.
QStringList sequencia(const Escolha& e) {
    // For the by-city case this gives "1 Fornecedores" for 202 with no header before it, then
    // "99999", the line of 204 and "1 Fornecedores", then "99903 ABADIA" with its two suppliers,
    // and so on to the closing "7 Fornecedores".
    std::vector<LinhasPessoa> linhas;
    for (const Pessoa& p : esperados(e)) {
        LinhasPessoa l{p.cidade, {linhaPessoa(p)}};
        if (e.endereco) {
            l.linhas << linhaEndereco(p, !e.por_cidade);
        }
        linhas.push_back(l);
    }
    return sequencia_impressa(linhas, e.por_cidade, QStringLiteral("Fornecedores"));
}

// Fixture that fills the cities and persons before each test and holds the helpers that open the
// window and set it.
class FornecedorTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        cidades(banco());
        for (const Pessoa& p : kPessoas) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, TIPO_FORNECEDOR, FOR_INATIVO, "
                "TIPO_PESSOA, CIDADE, ENDERECO, BAIRRO, CNPJ_CPF, IE_RG, FONE_01) "
                "VALUES (:C, :N, :F, :TF, :I, :TP, :CI, :E, :B, :CP, :IE, :FO)");
            st.param("C") = p.codigo;
            st.param("N") = QString::fromLatin1(p.nome);
            st.param("F") = QString::fromLatin1(p.fantasia);
            st.param("TF") = QString::fromLatin1(p.tipo_fornecedor);
            st.param("I") = QString::fromLatin1(p.inativo);
            st.param("TP") = QString::fromLatin1(p.tipo_pessoa);
            // City 0 is stored as NULL, while 204 stores 99999 as it stands. These are the two
            // ways a supplier can lack a city name, and the report has to list both.
            st.param("CI") = p.cidade ? db::Value(p.cidade) : db::Value();
            st.param("E") = QString::fromLatin1(p.endereco);
            st.param("B") = QString::fromLatin1(p.bairro);
            st.param("CP") = QString::fromLatin1(p.cnpj_cpf);
            st.param("IE") = QString::fromLatin1(p.ie_rg);
            st.param("FO") = QString::fromLatin1(p.fone);
            st.execute();
        }
    }

    // The caller owns the window and must keep it alive as long as the Driver that points to it;
    // the tests declare the Driver second, so it is destroyed first.
    std::unique_ptr<QDialog> abre() { return criaTela(kTela); }

    // Puts the window in the choice's state, from "Limpar".
    static void escolhe(Driver& d, const Escolha& e) {
        // Clears the city or state filter of the run before, which the steps below only ever
        // switch on.
        d.clica(QStringLiteral("btnlimpar"));
        // marca reads the box at the moment of the call and clicks only on a difference, so a box
        // that an earlier click has already changed is still brought to the wanted state.
        marca(d, "cblistar_fornecedor_ativo", e.ativos);
        marca(d, "cblistar_fornecedor_inativo", e.inativos);
        marca(d, "cblistar_pessoa_fisica", e.fisica);
        marca(d, "cblistar_pessoa_juridica", e.juridica);
        marca(d, "cblistar_endereco_completo", e.endereco);
        marca(d, "cbagrupar_cidade", e.por_cidade);
        marca(d, "cbordenar_cadastro", e.ordem == Ordem::Cadastro);
        marca(d, "cbordenar_fantasia", e.ordem == Ordem::Fantasia);
        marca(d, "cbordenar_nome", e.ordem == Ordem::Nome);
        if (e.cidade) {
            d.clica(QStringLiteral("cbfiltrar_cidade"));
            d.digita(QStringLiteral("edtcidade"), QString::number(e.cidade));
            // Leaving the field is what looks the code up, so the Tab has to come before the
            // report is asked for.
            d.tecla(Qt::Key_Tab);
        }
        if (e.estado) {
            d.clica(QStringLiteral("cbfiltrar_estado"));
            d.digita(QStringLiteral("edtestado"), QString::fromLatin1(e.estado));
            d.tecla(Qt::Key_Tab);
        }
    }
};

// Each choice of status, person kind, order, city, state, grouping and address lists the
// suppliers it names, in its order and layout, under its title, each city with its header and
// count, the report with its own count and no grand-total caption; the person-kind line closes
// the filter band without a carriage return.
TEST_F(FornecedorTest, EachChoiceListsItsSuppliersInItsOrderAndLayout) {
    const QString ativos = QStringLiteral("Relatório dos Fornecedores Ativos");
    const QString inativos = QStringLiteral("Relatório dos Fornecedores Inativos");
    const QString todos = QStringLiteral("Relatório dos Fornecedores");
    const QString ambos =
        QStringLiteral("Fornecedores ==> ( X ) Pessoa Física ( X ) Pessoa Jurídica");
    // The caption row as one line with single blanks, the form in which linhasImpressas returns
    // each printed line.
    const QString curtas = QStringLiteral(
        "Cadastro Razão Social / Nome do Fornecedor Fantasia / Sobrenome Cnpj / Cpf IE / RG Fone "
        "01");
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString titulo;
        QString tipos;
        // Left empty when no city or state is filtered; it then also tells the check on carriage
        // returns to expect none.
        QString faixa{};  // the band's code line
    };
    const Caso casos[] = {
        {"defaults", {}, ativos, ambos},
        {"both statuses", {.inativos = true}, todos, ambos},
        {"neither status", {.ativos = false}, todos, ambos},
        {"inactive only", {.ativos = false, .inativos = true}, inativos, ambos},
        {"neither person kind",
         {.inativos = true, .fisica = false, .juridica = false},
         todos,
         ambos},
        {"natural persons",
         {.juridica = false},
         ativos,
         QStringLiteral("Fornecedores ==> ( X ) Pessoa Física ( ) Pessoa Jurídica")},
        {"legal persons",
         {.inativos = true, .fisica = false},
         todos,
         QStringLiteral("Fornecedores ==> ( ) Pessoa Física ( X ) Pessoa Jurídica")},
        {"code order", {.inativos = true, .ordem = Ordem::Cadastro}, todos, ambos},
        {"trade-name order", {.inativos = true, .ordem = Ordem::Fantasia}, todos, ambos},
        {"city",
         {.inativos = true, .cidade = 99901},
         todos,
         ambos,
         QStringLiteral("Cidade ==> 99901 - ALFAVILLE")},
        {"state",
         {.inativos = true, .estado = "SP"},
         todos,
         ambos,
         QStringLiteral("Estado ==> SP - SAO PAULO")},
        {"address", {.inativos = true, .endereco = true}, todos, ambos},
        {"by city", {.inativos = true, .por_cidade = true}, todos, ambos},
        {"by city, code order",
         {.inativos = true, .ordem = Ordem::Cadastro, .por_cidade = true},
         todos,
         ambos},
        // Grouped, the trade name orders nothing: city, then name.
        {"by city, trade-name order",
         {.inativos = true, .ordem = Ordem::Fantasia, .por_cidade = true},
         todos,
         ambos},
        {"by city with the address",
         {.inativos = true, .por_cidade = true, .endereco = true},
         todos,
         ambos},
        {"by city in one state",
         {.inativos = true, .estado = "SP", .por_cidade = true},
         todos,
         ambos,
         QStringLiteral("Estado ==> SP - SAO PAULO")},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(d, c.escolha);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        // Fatal, because every later check reads this text; the messages shown by the window are
        // added to explain an empty printout.
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        const QStringList impressas = linhasImpressas(texto);
        QStringList esperadas;
        for (const Pessoa& p : esperados(c.escolha)) {
            esperadas << linhaPessoa(p);
        }
        // Keeps a case that selects nobody from passing by comparing two empty lists.
        ASSERT_FALSE(esperadas.isEmpty());
        // This equality catches missing, extra and misplaced suppliers. The sequence check after
        // it tolerates other lines in between, and adds the headers, address lines and counts.
        EXPECT_EQ(pessoasImpressas(impressas), esperadas) << texto.toStdString();
        confere_sequencia(impressas, sequencia(c.escolha), texto);
        // Joins the whole printout into one line, so that a band text is found even when it is
        // broken over several printed lines.
        const QString corrido = texto.simplified();
        EXPECT_EQ(titulo(impressas), c.titulo) << texto.toStdString();
        EXPECT_TRUE(corrido.contains(c.tipos)) << texto.toStdString();
        if (!c.faixa.isEmpty()) {
            EXPECT_TRUE(corrido.contains(c.faixa)) << c.faixa.toStdString();
        }
        EXPECT_FALSE(texto.contains(QStringLiteral("T.O.T.A.L.")));
        // GILBERTO is row 206, the only person who is not a supplier.
        EXPECT_FALSE(texto.contains(QStringLiteral("GILBERTO")));
        const qsizetype captions = impressas.indexOf(curtas);
        EXPECT_GE(captions, 0) << texto.toStdString();
        // Comparing the two truth values checks presence and absence at once: the line after the
        // captions names the city only with addresses and no grouping. value returns an empty
        // string past the end, so a short printout fails here without an invalid access.
        EXPECT_EQ(impressas.value(captions + 1) == QStringLiteral("Endereço Bairro Cidade"),
                  c.escolha.endereco && !c.escolha.por_cidade);
        EXPECT_EQ(impressas.value(captions + 1) == QStringLiteral("Endereço Bairro"),
                  c.escolha.endereco && c.escolha.por_cidade);
        // The person kinds close the band, with no carriage return after them.
        EXPECT_TRUE(rotulos_filtro_relatorio.endsWith(QStringLiteral("Fornecedores ==>")));
        EXPECT_TRUE(valores_filtro_relatorio.endsWith(QStringLiteral(" Pessoa Jurídica")));
        // A city or state line stands before the person kinds and is parted from them by one
        // return; with the person kinds alone there is nothing to part.
        EXPECT_EQ(rotulos_filtro_relatorio.count(QChar(13)), c.faixa.isEmpty() ? 0 : 1);
    }
}

// City and state exclude each other; a code of nothing is refused with its message; the state is
// its two letters, in the statement as a parameter.
TEST_F(FornecedorTest, CityAndStateExcludeEachOtherAndAreRefusedWhenMissing) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_cidade"));
    // From here each click ticks one filter, and the checks follow what it does to the other: its
    // box is unticked, its field hidden, and the focus goes to the new field.
    d.clica(QStringLiteral("cbfiltrar_cidade"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcidade"));
    d.clica(QStringLiteral("cbfiltrar_estado"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_cidade"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcidade")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtestado"));
    d.clica(QStringLiteral("cbfiltrar_cidade"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_estado"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtestado")));

    struct Recusa {
        // Completes the control names: "cidade" gives cbfiltrar_cidade and edtcidade.
        const char* chave;
        const char* digitado;
        const char* mensagem;
    };
    const Recusa recusas[] = {
        {"cidade", "77", "Cidade"}, {"estado", "XX", "Estado"}, {"cidade", "", "Cidade"}};
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.chave);
        const QString chave = QString::fromLatin1(r.chave);
        // Each round needs its filter box unticked at the start, since a click on a ticked box
        // would switch the filter off.
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        d.digita(QStringLiteral("edt") + chave, QString::fromLatin1(r.digitado));
        d.tecla(Qt::Key_Tab);
        // An unknown code is emptied on leaving the field, so "77" and a field left blank reach
        // the button in the same state and get the same message.
        EXPECT_EQ(d.texto(QStringLiteral("edt") + chave), QString());
        // comJanelas returns the windows that opened during the click; an empty list means the
        // refusal came before any preview.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem) +
                        QStringLiteral(" não Informado. Preencha o Campo para Continuar...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edt") + chave);
    }

    // The state lookup answers in texto_retorno: a state fills both fields, a text of more than
    // two letters changes nothing, an unknown state empties them.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_estado"));
    struct Consulta {
        const char* resposta;
        const char* estado;
        const char* nome;
    };
    // The rows run in order on the same fields without clearing: "PARANA" is expected to leave the
    // SP of the first row in place, and "XX" then empties it.
    const Consulta consultas[] = {
        {"SP", "SP", "SAO PAULO"}, {"PARANA", "SP", "SAO PAULO"}, {"XX", "", ""}};
    for (const Consulta& c : consultas) {
        SCOPED_TRACE(c.resposta);
        // Must exist before the button is clicked, and is created anew in each round so that one
        // opening is counted per answer.
        TelaSubstituta consulta(QStringLiteral("frmcons_aliquota_icms_estado"), 0,
                                QString::fromLatin1(c.resposta));
        d.clica(QStringLiteral("sbestado"));
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QString::fromLatin1(c.estado));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_estado")), QString::fromLatin1(c.nome));
    }

    // The field keeps the first two letters in capitals, so this text becomes PR. The state filter
    // is still ticked from before the lookups.
    d.digita(QStringLiteral("edtestado"), QStringLiteral("pr' OR '1'='1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QStringLiteral("PR"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_estado")), QStringLiteral("PARANA"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    QStringList esperadas;
    // The boxes still have their cleared state, so the defaults of Escolha apply and the one line
    // expected is that of 203 BRUNO COSTA, the only supplier in PR.
    for (const Pessoa& p : esperados({.estado = "PR"})) {
        esperadas << linhaPessoa(p);
    }
    EXPECT_EQ(pessoasImpressas(linhasImpressas(texto)), esperadas);
    // The three checks belong together: the placeholder has to be in the statement, and neither
    // the state's value nor the rest of the typed text may appear there.
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("CI.ESTADO = :ESTADO")));
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("'PR'")));
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("'1'='1'")));
}

}  // namespace fornecedor_teste
}  // namespace zx::test
