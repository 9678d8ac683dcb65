// The expense reports through their windows: the entries written as the expense entry writes
// them, the printout read back from the PDF of the preview and compared, line by line, with
// what the entries give; the expense types, the supplier and vehicle fields and the filters.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "receitas_despesas_teste.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace zx::test {
namespace despesa_teste {

using namespace receitas_despesas_teste;

// The two windows share their filter boxes and fields, so one list of cases runs over both in the
// filter test, while the other tests open whichever window they need.
const QString kDetalhado = QStringLiteral("frmrel_despesa_detalhado");
const QString kResumido = QStringLiteral("frmrel_despesa_resumido");
// These texts are both what SetUp stores in TIPO_DESPESA and what the expected side compares with,
// so they have to match the wording the report filters on, accents included.
const QString kVariavel = QStringLiteral("Despesa Variável");
const QString kFixa = QStringLiteral("Despesa Fixa");
const QString kProvisao = QStringLiteral("Despesa Provisão");

// The people the entries of lancamentos() name. SetUp writes them from this map and impressao gets
// the same map, so the stored name and the expected one cannot drift apart. A new supplier in the
// entries needs its line here as well.
const std::map<int, QString> kNomes = {{30, QStringLiteral("FORNECEDOR ALFA")},
                                       {33, QStringLiteral("TRANSPORTADORA BETA")},
                                       {37, QStringLiteral("CLIENTE E FORNECEDOR")}};

// The three boxes of " Listar " with the type each lets through.
struct Caixa {
    // Object name by which the Driver finds the check box in the window.
    const char* nome;
    // A reference, not a copy: it is bound to one of the constants above, which live as long as
    // the table does.
    const QString& tipo;
};
// The order matters: the marks given to listar and the index in the expected filter of the types
// test both follow it, variable first, then fixed, then provision.
const Caixa kCaixas[] = {{"cblistar_despesa_variavel", kVariavel},
                         {"cblistar_despesa_fixa", kFixa},
                         {"cblistar_despesa_provisoes", kProvisao}};

// As the expense entry stores them: supplier, vehicle, cost centre, account, reference,
// document, value and type (older rows have none).
const char* const kGravaDespesa =
    R"sql(INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, VEICULO, CENTRO_CUSTO,
  PLANO_CONTAS, DESCRICAO, DOCUMENTO, VALOR, TIPO_DESPESA)
  VALUES (:EMP, :NUM, :EMI, :PES, :VEI, :CC, :PC, :DES, :DOC, :VAL, :TIP))sql";

// Each test starts from the same people, vehicles and entries, written by SetUp into the test
// database. The expected printout is computed from lancamentos() again, so the rows stored and the
// rows expected have one source.
class DespesaTest : public LancamentosTest {
protected:
    // The base class sets up first. A fatal failure or a skip inside it only returns from that
    // function, so it has to be asked for here; otherwise the inserts below would run on a setup
    // that did not complete.
    void SetUp() override {
        LancamentosTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The role columns of a person hold "2" where the person has the role; a role left out of
        // the list is not set by these calls.
        const QString sim = QStringLiteral("2");
        pessoa(30, kNomes.at(30), {{"TIPO_FORNECEDOR", sim}});
        // Sellers 31 and 34 differ in VEN_EMPRESA, 1 against 2, as employees 32 and 38 do in
        // FUN_EMPRESA. The supplier field test relies on that: the pair has the same role, so the
        // company decides which one is taken.
        pessoa(31, QStringLiteral("VENDEDOR DA CASA"),
               {{"TIPO_VENDEDOR", sim}, {"VEN_EMPRESA", 1}});
        pessoa(32, QStringLiteral("FUNCIONARIO DA CASA"),
               {{"TIPO_FUNCIONARIO", sim}, {"FUN_EMPRESA", 1}});
        pessoa(33, kNomes.at(33), {{"TIPO_TRANSPORTADORA", sim}});
        pessoa(34, QStringLiteral("VENDEDOR DE FORA"),
               {{"TIPO_VENDEDOR", sim}, {"VEN_EMPRESA", 2}});
        pessoa(35, QStringLiteral("JOÃO DA SILVA"), {{"TIPO_CLIENTE", sim}});
        pessoa(36, QStringLiteral("CONVENIO SAUDE"), {{"TIPO_CONVENIO", sim}});
        // Customer and supplier at once: the supplier field must take this person without the
        // warning that a plain customer such as 35 gets.
        pessoa(37, kNomes.at(37), {{"TIPO_CLIENTE", sim}, {"TIPO_FORNECEDOR", sim}});
        pessoa(38, QStringLiteral("FUNCIONARIO DE FORA"),
               {{"TIPO_FUNCIONARIO", sim}, {"FUN_EMPRESA", 2}});
        pessoa(39, QStringLiteral("SEM PAPEL"), {});
        // Vehicles 9 and 10 belong to company 1 and are used by the entries. Vehicle 11 belongs to
        // company 2 and stands for a code that exists but must not be found.
        for (const auto& [empresa, codigo, descricao, placa] :
             {std::tuple{1, 9, "CAMINHAO", "ABC-1234"}, std::tuple{1, 10, "VAN", "XYZ-9876"},
              std::tuple{2, 11, "MOTO", "MOT-0001"}}) {
            insere(
                "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (:E, :C, :D, "
                ":P)",
                {{"E", empresa},
                 {"C", codigo},
                 {"D", QString::fromLatin1(descricao)},
                 {"P", QString::fromLatin1(placa)}});
        }
        // Written last, once the people and vehicles that its rows name are there.
        grava(kGravaDespesa, lancamentos());
    }

    // Builds the list afresh at each call, so a test may change its copy freely. The dates all
    // fall in March 2025, entries 6 and 8 have no type, and a vehicle of 0 means none. The
    // comparisons depend on these values, so a changed row moves the expected totals with it,
    // except where a test writes a number out, such as the 850.0 of the combined filters.
    static std::vector<Lancamento> lancamentos() {
        const auto l = [](int numero, int dia, int fornecedor, int centro, const char* conta,
                          double valor, int veiculo, const QString& tipo, const char* referencia) {
            // The braces fill the leading members in their declared order: number, date, supplier,
            // cost centre, account, value. The others are set by name below.
            Lancamento r{numero, QDate(2025, 3, dia),        fornecedor,
                         centro, QString::fromLatin1(conta), valor};
            r.veiculo = veiculo;
            r.tipo = tipo;
            r.descricao = QString::fromLatin1(referencia);
            // The document follows from the number, so entry 4 carries DP-4 and each printed line
            // can be told apart by it.
            r.documento = QStringLiteral("DP-%1").arg(numero);
            return r;
        };
        std::vector<Lancamento> v = {
            l(1, 3, 30, 1, "01.01.01.01.001", 850.00, 9, kFixa, "ALUGUEL GALPAO"),
            l(2, 5, 33, 1, "01.01.01.01.001", 120.50, 10, kVariavel, "FRETE DE ENTREGA"),
            l(3, 8, 30, 1, "01.01.01.02.001", 33.33, 0, kProvisao, "PROVISAO DE FERIAS"),
            l(4, 10, 37, 2, "01.01.01.02.002", 47.10, 9, kVariavel, "COMBUSTIVEL"),
            l(5, 12, 30, 2, "01.02.01.01.001", 1999.90, 0, kFixa, "SALARIOS"),
            l(6, 15, 33, 2, "02.01.01.01.001", 75.25, 10, {}, "SEM TIPO ANTIGA"),
            l(7, 20, 37, 3, "01.01.01.01.001", 410.40, 9, kFixa, "MANUTENCAO"),
            l(8, 25, 30, 3, "01.01.01.02.001", 2.02, 0, {}, "TARIFA ANTIGA"),
            l(9, 28, 33, 4, "01.01.01.01.001", 64.00, 10, kVariavel, "FRETE DA FILIAL"),
        };
        // A copy of entry 1 under company 2, with the same number, supplier, vehicle and type. Its
        // value, 777.77, belongs to no other entry, so finding it in a printout means that the
        // company was not filtered.
        Lancamento outra = v.front();
        outra.empresa = 2;
        outra.valor = 777.77;
        v.push_back(outra);
        return v;
    }

    // Ticks exactly the boxes of " Listar " given.
    static void listar(Driver& d, const std::vector<bool>& marcas) {
        // The iterator moves one step per box whether or not the box is clicked, so the marks
        // given must be three, in the order of kCaixas.
        auto m = marcas.begin();
        for (const Caixa& c : kCaixas) {
            // Clicks only where the state differs. This makes the call independent of what was
            // ticked before, and a real click runs the window's own handling, which setting the
            // state directly might not do in the same way.
            if (d.controle<QCheckBox>(QLatin1String(c.nome))->isChecked() != *m++) {
                d.clica(QLatin1String(c.nome));
            }
        }
    }
};

// The expense types: the defaults leave out the entries without a type; each choice lists its
// types alone and marks its boxes; none ticked lists every entry and prints no marks line.
TEST_F(DespesaTest, ExpenseTypesChooseTheEntriesAndMarkTheirBoxes) {
    // Company 1's nine entries add up to 3602.50. Entries 6 and 8, without a type, make 77.27 of
    // that, so three ticked boxes leave 3525.23 while none ticked gives the full sum.
    const std::vector<Lancamento> v = lancamentos();
    struct Caso {
        // In the order of kCaixas: variable, fixed, provision.
        std::vector<bool> marcas;
        const char* linha;  // nullptr: none
    };
    // Three ticked and none ticked are different cases: the first leaves out the untyped entries
    // and prints its marks, the second lists them too and prints no marks line.
    const Caso casos[] = {
        {{true, true, true}, "   ( X ) Variáveis    ( X ) Fixas     ( X ) Provisões"},
        {{false, true, false}, "   (   ) Variáveis    ( X ) Fixas     (   ) Provisões"},
        {{true, false, true}, "   ( X ) Variáveis    (   ) Fixas     ( X ) Provisões"},
        {{false, false, false}, nullptr},
    };
    // One window serves all the cases, so each one starts from the boxes the previous one left;
    // listar copes with that by comparing first.
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    // "Limpar" ticks the three.
    for (const Caixa& c : kCaixas) {
        EXPECT_TRUE(d.controle<QCheckBox>(QLatin1String(c.nome))->isChecked()) << c.nome;
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha ? c.linha : "none");
        listar(d, c.marcas);
        const std::vector<bool>& marcas = c.marcas;
        // The expected rule, written independently of the report. An entry without a type equals
        // none of the three texts, so it can pass only through the first branch, when nothing is
        // ticked.
        const auto passa = [&](const Lancamento& l) {
            if (marcas == std::vector<bool>{false, false, false}) {
                return true;
            }
            for (std::size_t i = 0; i < 3; ++i) {
                if (marcas[i] && l.tipo == kCaixas[i].tipo) {
                    return true;
                }
            }
            return false;
        };
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        // Reads the messages shown so far; a warning here would mean the report was refused or
        // found no data.
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Despesas Detalhado")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Fornec."),
             QStringLiteral("Razão Social / Nome do Fornecedor"), QStringLiteral("Referência"),
             QStringLiteral("Documento"), QStringLiteral("Valor")})));
        if (c.linha) {
            EXPECT_TRUE(texto.contains(
                linha_impressa({QStringLiteral("Opções de Filtro ==>"),
                                QStringLiteral("Despesas ==>"), QString::fromUtf8(c.linha)},
                               true)))
                << texto.toStdString();
        } else {
            EXPECT_FALSE(texto.contains(QStringLiteral("Despesas ==>")));
        }
        // Compares the lines of the printout with those worked out from the entries that pass the
        // rule, grouped and totalled.
        confere(texto,
                impressao(agrupa(v, false, passa), true, kNomes, QStringLiteral("Despesas")));
        EXPECT_FALSE(texto.contains(reais(777.77)));
    }
}

// Each filter keeps the entries it names in both windows, in either order, and the filter band
// says what was typed (the vehicle by its plate and description); the summary's grand total is
// the detailed one's.
TEST_F(DespesaTest, FiltersKeepTheirEntriesInBothWindows) {
    // Each case gives the box to tick, the texts to type, the pieces of its line in the filter
    // band and the rule an entry must meet. The account appears twice: "01" is a prefix, printed
    // with its blank levels, and drops only entry 6, whose account starts with 02; the full code
    // 01.01.01.02.002 leaves entry 4 alone.
    const std::vector<CasoFiltro> casos = {
        {"cbfiltrar_data_emissao",
         {{"edtdata_emissao_inicial", "05/03/2025"}, {"edtdata_emissao_final", "20/03/2025"}},
         {QStringLiteral("Emissão ==>"), QStringLiteral("05/03/2025 à 20/03/2025")},
         [](const Lancamento& l) {
             // Both ends are included: entry 2 is dated the 5th and entry 7 the 20th, so the range
             // keeps entries 2 to 7 and would lose one at either end if a bound were exclusive.
             return l.emissao >= QDate(2025, 3, 5) && l.emissao <= QDate(2025, 3, 20);
         }},
        {"cbfiltrar_fornecedor",
         {{"edtfornecedor", "37"}},
         {QStringLiteral("Fornecedor ==>"), QStringLiteral("37"),
          QStringLiteral("- CLIENTE E FORNECEDOR")},
         [](const Lancamento& l) { return l.pessoa == 37; },
         true},
        {"cbfiltrar_veiculo",
         {{"edtveiculo", "9"}},
         {QStringLiteral("Veículo ==>"), QStringLiteral("9"), QStringLiteral("ABC-1234"),
          QStringLiteral("CAMINHAO")},
         [](const Lancamento& l) { return l.veiculo == 9; }},
        {"cbfiltrar_centro_custo",
         {{"edtcentro_custo", "1"}},
         {QStringLiteral("Centro Custo ==>"), QStringLiteral("1"), QStringLiteral("- VENDAS")},
         [](const Lancamento& l) { return l.centro == 1; },
         true},
        {"cbfiltrar_plano_contas",
         {{"edtplano_contas", "01"}},
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.  .  .  ."),
          QStringLiteral("- GRUPO UM")},
         [](const Lancamento& l) { return l.conta.startsWith(QStringLiteral("01.")); }},
        {"cbfiltrar_plano_contas",
         {{"edtplano_contas", "01010102002"}},
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.01.01.02.002"),
          QStringLiteral("- MULTAS RECEBIDAS")},
         [](const Lancamento& l) { return l.conta == QLatin1String("01.01.01.02.002"); }},
    };
    // Every type listed, untyped entries too.
    confere_filtros(kDetalhado, kResumido, casos, lancamentos(), kNomes, QStringLiteral("Despesas"),
                    [](Driver& d) {
                        // With the boxes at their defaults entries 6 and 8 would disappear for
                        // lack of a type, and the rules of the cases, which do not look at the
                        // type, would no longer describe the result.
                        listar(d, {false, false, false});
                    });
}

// Several filters at once: each has its line of the band, in the order of the rows, the
// vehicle's with its plate and description, the expense types last.
TEST_F(DespesaTest, SeveralFiltersPrintTheirLinesInTheOrderOfTheRows) {
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    // Each box is ticked before its field is typed in, because the field stays hidden until then.
    d.clica(QStringLiteral("cbfiltrar_data_emissao"));
    d.digita(QStringLiteral("edtdata_emissao_inicial"), QStringLiteral("01/03/2025"));
    d.digita(QStringLiteral("edtdata_emissao_final"), QStringLiteral("31/03/2025"));
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("30"));
    d.clica(QStringLiteral("cbfiltrar_veiculo"));
    d.digita(QStringLiteral("edtveiculo"), QStringLiteral("9"));
    d.clica(QStringLiteral("cbfiltrar_centro_custo"));
    d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    // The patterns stand in the order in which the lines must be printed; the expense types come
    // last although their boxes were left at the defaults.
    const std::vector<QRegularExpression> banda = {
        banda_filtro({QStringLiteral("Emissão ==>"), QStringLiteral("01/03/2025 à 31/03/2025")}),
        linha_impressa({QStringLiteral("Fornecedor ==>"), QStringLiteral("30"),
                        QStringLiteral("- FORNECEDOR ALFA")},
                       true),
        linha_impressa({QStringLiteral("Veículo ==>"), QStringLiteral("9"),
                        QStringLiteral("ABC-1234"), QStringLiteral("CAMINHAO")},
                       true),
        linha_impressa(
            {QStringLiteral("Centro Custo ==>"), QStringLiteral("1"), QStringLiteral("- VENDAS")},
            true),
        linha_impressa({QStringLiteral("Despesas ==>"),
                        QStringLiteral("( X ) Variáveis ( X ) Fixas ( X ) Provisões")},
                       true),
    };
    confere(texto, banda);
    // The date needs no test here, as the entries all lie within the range typed. The type does:
    // the three boxes are still ticked, which shuts out untyped entries.
    const auto passa = [](const Lancamento& l) {
        return l.pessoa == 30 && l.veiculo == 9 && l.centro == 1 && !l.tipo.isEmpty();
    };
    const Grupos grupos = agrupa(lancamentos(), false, passa);
    // Checks the expected side itself before it is used. Only entry 1 of company 1 meets the three
    // conditions; the copy in company 2 meets them too, and would make 1627.77 if agrupa let it
    // in. A single value is summed, so exact equality holds.
    ASSERT_EQ(total_geral(grupos), 850.0);
    confere(texto, impressao(grupos, true, kNomes, QStringLiteral("Despesas")));
}

// The supplier field takes a supplier, a seller or an employee of the company and a carrier;
// a customer or an agreement is named and emptied, anyone else emptied silently.
TEST_F(DespesaTest, SupplierFieldAcceptsTheKindsThatSupply) {
    // An empty name means that the code is refused; the messages default to none, which is the
    // silent refusal.
    struct Caso {
        int codigo;
        QString nome;  // accepted: the name shown
        QStringList mensagens{};
    };
    // Code 99 was never written, so it covers a person who does not exist, beside 39, who exists
    // without a role.
    const Caso casos[] = {
        {30, QStringLiteral("FORNECEDOR ALFA")},
        {31, QStringLiteral("VENDEDOR DA CASA")},
        {32, QStringLiteral("FUNCIONARIO DA CASA")},
        {33, QStringLiteral("TRANSPORTADORA BETA")},
        {37, QStringLiteral("CLIENTE E FORNECEDOR")},
        {34, {}},
        {38, {}},
        {39, {}},
        {99, {}},
        {35,
         {},
         {QStringLiteral("Atenção: JOÃO DA SILVA está configurado como Cliente. Verifique...")}},
        {36,
         {},
         {QStringLiteral("Atenção: CONVENIO SAUDE está configurado como Convênio. Verifique...")}},
    };
    auto j = criaTela(kResumido);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtfornecedor"), QString::number(c.codigo));
        // Return leaves the field, which is when the code is looked up and either named or
        // emptied.
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), c.nome);
        // An accepted code stays in the field, a refused one is cleared, so that a code without a
        // name is not left behind.
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")),
                  c.nome.isEmpty() ? QString() : QString::number(c.codigo));
    }
    // Its lookup lists the four kinds that supply.
    consulta_clientes = consulta_convenios = true;
    {
        // Stands in for the people lookup and answers with code 33; the checks on the flags and on
        // the name come after it has closed.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 33);
        d.clica(QStringLiteral("sbfornecedor"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    // These flags are globals that the lookup reads. The customer and agreement ones were set to
    // true just before, so finding them false shows that the window resets them itself.
    EXPECT_TRUE(consulta_fornecedores && consulta_vendedores && consulta_funcionarios &&
                consulta_transportadoras);
    EXPECT_FALSE(consulta_clientes || consulta_convenios);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("TRANSPORTADORA BETA"));
    // F3: the person registration for a plain registration, whatever another window left.
    confere_cadastro_pessoa_simples(d, QStringLiteral("edtfornecedor"));
}

// The vehicle shows its plate and description beside its code; one of another company is not
// found, and "Filtrar" refuses it; its lookup starts from the plate.
TEST_F(DespesaTest, VehicleFieldShowsPlateAndDescription) {
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    // The field, its lookup button and the two descriptive texts appear and disappear together
    // with the box.
    const char* const campos[] = {"edtveiculo", "sbveiculo", "edtplaca_veiculo",
                                  "edtdescricao_veiculo"};
    for (const char* c : campos) {
        EXPECT_FALSE(d.visivel(QLatin1String(c))) << c;
    }
    d.clica(QStringLiteral("cbfiltrar_veiculo"));
    for (const char* c : campos) {
        EXPECT_TRUE(d.visivel(QLatin1String(c))) << c;
    }
    EXPECT_EQ(d.focado(), QStringLiteral("edtveiculo"));
    d.digita(QStringLiteral("edtveiculo"), QStringLiteral("10"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtplaca_veiculo")), QStringLiteral("XYZ-9876"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_veiculo")), QStringLiteral("VAN"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_veiculo"), 9);
        d.foca(QStringLiteral("edtveiculo"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("XYZ-9876"));
        EXPECT_EQ(consulta.codigo_recebido, 0);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtveiculo")), QStringLiteral("9"));
    EXPECT_EQ(d.texto(QStringLiteral("edtplaca_veiculo")), QStringLiteral("ABC-1234"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_veiculo")), QStringLiteral("CAMINHAO"));

    // Another company's vehicle: everything emptied on leaving, and "Filtrar" refuses the field.
    d.digita(QStringLiteral("edtveiculo"), QStringLiteral("11"));
    // Vehicle 11 exists, but in company 2, so leaving the field treats it as unknown.
    d.tecla(Qt::Key_Return);
    for (const char* c : {"edtveiculo", "edtplaca_veiculo", "edtdescricao_veiculo"}) {
        EXPECT_TRUE(d.texto(QLatin1String(c)).isEmpty()) << c;
    }
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Veículo não Informado. Preencha o Campo para Continuar...")});
    // The button was clicked, yet the focus goes to the field that has to be filled.
    EXPECT_EQ(d.focado(), QStringLiteral("edtveiculo"));

    // F3: the vehicle registration.
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_veiculo"));
        d.foca(QStringLiteral("edtveiculo"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }

    // "Limpar" empties and hides the four.
    d.digita(QStringLiteral("edtveiculo"), QStringLiteral("9"));
    // Filled in again first, so that "Limpar" has something to empty.
    d.tecla(Qt::Key_Return);
    d.clica(QStringLiteral("btnlimpar"));
    for (const char* c : campos) {
        EXPECT_FALSE(d.visivel(QLatin1String(c))) << c;
    }
    EXPECT_TRUE(d.texto(QStringLiteral("edtdescricao_veiculo")).isEmpty());
}

// The refusals of "Filtrar", in the order of the rows, and the defaults of "Limpar".
TEST_F(DespesaTest, FiltrarRefusesEmptyFields) {
    auto j = criaTela(kResumido);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    // Each row gives the box to tick, the field that must be left empty and the message expected.
    // The messages are written without the "Atenção: " that precedes them on screen, as the
    // vehicle's refusal in the test above shows it.
    confere_recusas(d, {
                           {"cbfiltrar_data_emissao", "edtdata_emissao_inicial",
                            "Data Inicial da Emissão não Informado ou Inválido. Verifique..."},
                           {"cbfiltrar_fornecedor", "edtfornecedor",
                            "Fornecedor não Informado. Preencha o Campo para Continuar..."},
                           {"cbfiltrar_veiculo", "edtveiculo",
                            "Veículo não Informado. Preencha o Campo para Continuar..."},
                           {"cbfiltrar_centro_custo", "edtcentro_custo",
                            "Centro de Custo não Informado. Preencha o Campo para Continuar..."},
                           {"cbfiltrar_plano_contas", "edtplano_contas",
                            "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
                       });
}

}  // namespace despesa_teste
}  // namespace zx::test
