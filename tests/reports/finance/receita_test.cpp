// The revenue reports through their windows: the entries written as the revenue entry writes
// them, the printout read back from the PDF of the preview and compared, line by line, with
// what the entries give; the filters, the chart-of-accounts range and the field checks.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "receitas_despesas_teste.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>
#include <map>
#include <vector>

namespace zx::test {
namespace receita_teste {

using namespace receitas_despesas_teste;

// Drives the detailed and summary revenue windows as a user would and compares their printouts
// with pages computed from the same list of entries that was written to the database. The fixture
// stores people, collection instructions and entries on top of the cost centres and accounts its
// base inserts. The tests then click, type and print through a Driver, while agrupa and impressao
// turn the entries into the expected lines in print order. Because database and expectation share
// one source, a changed entry moves both sides together. The literal dates, codes and names in the
// filter and field cases have to be kept in step by hand.
const QString kDetalhado = QStringLiteral("frmrel_receita_detalhado");
const QString kResumido = QStringLiteral("frmrel_receita_resumido");

// Used both to store the customers and to build the expected detail lines, where impressao looks
// names up with at(). An entry for a customer not listed here would throw instead of failing a
// comparison. Sellers 20 and 21 are left out because detail lines show only the customer.
const std::map<int, QString> kNomes = {{10, QStringLiteral("ANA CLIENTE")},
                                       {11, QStringLiteral("BRUNO CLIENTE")},
                                       {12, QStringLiteral("JOAO DA SILVA")}};

// As the revenue entry stores them: customer, seller, collection instruction, cost centre,
// account, reference, document and value.
const char* const kGravaReceita =
    R"sql(INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, EMISSAO, CLIENTE, VENDEDOR, INSTRUCAO_COBRANCA,
  CENTRO_CUSTO, PLANO_CONTAS, DESCRICAO, DOCUMENTO, VALOR)
  VALUES (:EMP, :NUM, :EMI, :PES, :VEN, :INS, :CC, :PC, :DES, :DOC, :VAL))sql";

// Each test starts from the same ten stored entries, nine for company 1 and one for company 2, so
// tests can compare against lancamentos() without reading the tables back.
class ReceitaTest : public LancamentosTest {
protected:
    void SetUp() override {
        LancamentosTest::SetUp();
        // A fatal assertion or skip in the base SetUp returns only from that function, so it has
        // to be tested again here; otherwise the inserts below would run on a database that was
        // not set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // In these role columns "2" grants the role and "1" denies it. Roles not listed are not
        // part of the INSERT at all, so this person has no seller value, which differs from the
        // explicit "1" given to person 12.
        pessoa(10, kNomes.at(10), {{"TIPO_CLIENTE", QStringLiteral("2")}});
        pessoa(11, kNomes.at(11), {{"TIPO_CLIENTE", QStringLiteral("2")}});
        // Exists but is neither customer nor seller, so typing code 12 in either field must bring
        // up the "não está configurado" message. No entry uses this person.
        pessoa(12, kNomes.at(12),
               {{"TIPO_CLIENTE", QStringLiteral("1")},
                {"TIPO_VENDEDOR", QStringLiteral("1")},
                {"TIPO_FORNECEDOR", QStringLiteral("2")}});
        pessoa(20, QStringLiteral("VENDEDOR DA CASA"),
               {{"TIPO_VENDEDOR", QStringLiteral("2")}, {"VEN_EMPRESA", 1}});
        // Belongs to company 2, so the seller field must not find it. Entry 4 still carries this
        // code, and the unfiltered reports must print that entry all the same.
        pessoa(21, QStringLiteral("VENDEDOR DE FORA"),
               {{"TIPO_VENDEDOR", QStringLiteral("2")}, {"VEN_EMPRESA", 2}});
        for (const auto& [codigo, descricao] : {std::pair{1, "CARTEIRA"}, std::pair{2, "BANCO"}}) {
            insere(
                "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, "
                ":D)",
                {{"C", codigo}, {"D", QString::fromLatin1(descricao)}});
        }
        // Runs last, after the people and instructions the entries refer to. grava stores a seller
        // or instruction of 0 as a null value, so entry 7, with neither, is written with both
        // columns empty.
        grava(kGravaReceita, lancamentos());
    }

    // The company 1 entries add up to 5617.70, the grand total of an unfiltered report. The values
    // are spread so that each filter case keeps some entries and drops others, which
    // confere_filtros asserts; keep that true when editing a row.
    static std::vector<Lancamento> lancamentos() {
        const auto l = [](int numero, int dia, int cliente, int centro, const char* conta,
                          double valor, int vendedor, int instrucao, const char* referencia) {
            // Only the first six members are given here; the rest take the defaults of Lancamento,
            // including company 1, and the lines below then replace seller, instruction, reference
            // and document.
            Lancamento r{numero, QDate(2025, 3, dia),        cliente,
                         centro, QString::fromLatin1(conta), valor};
            r.vendedor = vendedor;
            r.instrucao = instrucao;
            r.descricao = QString::fromLatin1(referencia);
            r.documento = QStringLiteral("NF-%1").arg(numero);
            return r;
        };
        // Entry 9 is the only one in cost centre 4, which shares the description VENDAS with
        // centre 1. By description the centres print as 2, 3, 1, 4, and the two VENDAS must remain
        // separate groups with their own footers.
        std::vector<Lancamento> v = {
            l(1, 3, 10, 1, "01.01.01.01.001", 1500.10, 20, 1, "CONSULTORIA MARCO"),
            l(2, 5, 11, 1, "01.01.01.01.001", 320.45, 0, 2, "CONSULTORIA EXTRA"),
            l(3, 8, 10, 1, "01.01.01.02.001", 12.35, 20, 2, "JUROS DE ATRASO"),
            l(4, 10, 11, 2, "01.01.01.02.002", 45.00, 21, 1, "MULTA CONTRATUAL"),
            l(5, 12, 10, 2, "01.02.01.01.001", 2400.00, 0, 1, "ALUGUEL SALA"),
            l(6, 15, 11, 2, "02.01.01.01.001", 88.80, 20, 0, "VENDA DE SUCATA"),
            l(7, 20, 10, 3, "01.01.01.01.001", 999.99, 0, 0, "CONSULTORIA FINAL"),
            l(8, 25, 11, 3, "01.01.01.02.001", 1.01, 20, 2, "JUROS PEQUENOS"),
            l(9, 28, 10, 4, "01.01.01.01.001", 250.00, 0, 1, "CONSULTORIA FILIAL"),
        };
        // Another company's entry, in every way like the first.
        Lancamento outra = v.front();
        // Keeps number 1, the customer, the account and the date, so only the company tells it
        // apart. The distinct value 777.77 makes it recognisable on paper if it were ever printed.
        outra.empresa = 2;
        outra.valor = 777.77;
        v.push_back(outra);
        return v;
    }
};

// Every entry of the company under its cost centre and account, in either order; the group
// breaks follow the codes; another company's entry is nowhere.
TEST_F(ReceitaTest, DetailedPrintsEveryEntryUnderItsCostCentreAndAccountInEitherOrder) {
    const std::vector<Lancamento> v = lancamentos();
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    for (const char* ordem : {"cbordem_numerica", "cbordem_alfabetica"}) {
        SCOPED_TRACE(ordem);
        // Passed to agrupa so that the expected page is sorted the same way as the box being
        // tested. In centre 1, by code SERVICOS PRESTADOS (01.01.01.01.001) precedes JUROS
        // RECEBIDOS (01.01.01.02.001); by description the order is reversed.
        const bool numerica = QLatin1String(ordem) == QLatin1String("cbordem_numerica");
        d.clica(QStringLiteral("btnlimpar"));
        // A click toggles the box, so one that is already ticked after "Limpar" must be left
        // alone.
        if (!d.controle<QCheckBox>(QLatin1String(ordem))->isChecked()) {
            d.clica(QLatin1String(ordem));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Receitas Detalhado")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Cliente"),
             QStringLiteral("Razão Social / Nome do Cliente"), QStringLiteral("Referência"),
             QStringLiteral("Documento"), QStringLiteral("Valor")})));
        confere(texto,
                impressao(agrupa(v, numerica, {}), true, kNomes, QStringLiteral("Receitas")));
        // confere only looks for the expected lines in order and passes over extra text between
        // them, so the absence of the other company's entry needs its own check.
        EXPECT_FALSE(texto.contains(reais(777.77)));
    }
    // Neither order ticked: by description.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbordem_alfabetica"));
    // With the alphabetical box clicked off its default, this confirms that the numeric one was
    // not ticked in its place; the page is then still expected in description order.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_numerica"))->isChecked());
    confere(imprimeVideo(d, QStringLiteral("btnfiltrar")),
            impressao(agrupa(v, false, {}), true, kNomes, QStringLiteral("Receitas")));
}

// Each filter keeps the entries it names, in both windows, and the filter band says what was
// typed; the summary's grand total is the detailed one's.
TEST_F(ReceitaTest, FiltersKeepTheirEntriesInBothWindows) {
    // Each case pairs what is typed with a predicate that picks the same entries in memory. None
    // sets numerica, so all the pages are expected in description order. The customer case, for
    // example, keeps entries 2, 4, 6 and 8, for a total of 455.26.
    const std::vector<CasoFiltro> casos = {
        {"cbfiltrar_data_emissao",
         {{"edtdata_emissao_inicial", "05/03/2025"}, {"edtdata_emissao_final", "15/03/2025"}},
         {QStringLiteral("Emissão ==>"), QStringLiteral("05/03/2025 à 15/03/2025")},
         [](const Lancamento& l) {
             // Both ends count: entry 2 falls on the 5th and entry 6 on the 15th, and both must be
             // printed. Entries 2 to 6 pass, for a total of 2866.60.
             return l.emissao >= QDate(2025, 3, 5) && l.emissao <= QDate(2025, 3, 15);
         }},
        {"cbfiltrar_cliente",
         {{"edtcliente", "11"}},
         {QStringLiteral("Cliente ==>"), QStringLiteral("11"), QStringLiteral("- BRUNO CLIENTE")},
         [](const Lancamento& l) { return l.pessoa == 11; }},
        {"cbfiltrar_vendedor",
         {{"edtvendedor", "20"}},
         {QStringLiteral("Vendedor ==>"), QStringLiteral("20"),
          QStringLiteral("- VENDEDOR DA CASA")},
         [](const Lancamento& l) { return l.vendedor == 20; }},
        {"cbfiltrar_instrucao_cobranca",
         {{"edtinstrucao_cobranca", "2"}},
         {QStringLiteral("Instrução Cobrança ==>"), QStringLiteral("2"), QStringLiteral("- BANCO")},
         [](const Lancamento& l) { return l.instrucao == 2; }},
        {"cbfiltrar_centro_custo",
         {{"edtcentro_custo", "2"}},
         {QStringLiteral("Centro Custo ==>"), QStringLiteral("2"),
          QStringLiteral("- ADMINISTRACAO")},
         [](const Lancamento& l) { return l.centro == 2; }},
        // A first-level synthetic account: every account under it.
        {"cbfiltrar_plano_contas",
         {{"edtplano_contas", "01"}},
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.  .  .  ."),
          QStringLiteral("- GRUPO UM")},
         [](const Lancamento& l) { return l.conta.startsWith(QStringLiteral("01.")); }},
        // A synthetic account of the fourth level: its own accounts of the fifth.
        {"cbfiltrar_plano_contas",
         {{"edtplano_contas", "01010102"}},
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.01.01.02."),
          QStringLiteral("- NIVEL QUATRO")},
         [](const Lancamento& l) { return l.conta.startsWith(QStringLiteral("01.01.01.02.")); }},
        // An analytic account: itself alone.
        {"cbfiltrar_plano_contas",
         {{"edtplano_contas", "01010101001"}},
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.01.01.01.001"),
          QStringLiteral("- SERVICOS PRESTADOS")},
         [](const Lancamento& l) { return l.conta == QLatin1String("01.01.01.01.001"); }},
    };
    // Checks every case in both windows and requires its total to be above nothing and strictly
    // below the unfiltered one, so a filter that had no effect could not pass. The closest case is
    // account 01, which drops only entry 6 and leaves 5528.90.
    confere_filtros(kDetalhado, kResumido, casos, lancamentos(), kNomes,
                    QStringLiteral("Receitas"));
}

// One line per cost centre and account with its sum, the grand total without a count, the
// same figure the detailed window prints for the same filters.
TEST_F(ReceitaTest, SummaryPrintsOneLinePerAccountAndTheDetailedGrandTotal) {
    const std::vector<Lancamento> v = lancamentos();
    auto resumido = criaTela(kResumido);
    auto detalhado = criaTela(kDetalhado);
    Driver dr(resumido.get());
    Driver dd(detalhado.get());
    for (const bool numerica : {true, false}) {
        SCOPED_TRACE(numerica);
        // Both windows stay open across the two passes and "Limpar" is not pressed, so the second
        // pass also proves that ticking the alphabetical box takes over from the numeric one.
        dr.clica(numerica ? QStringLiteral("cbordem_numerica")
                          : QStringLiteral("cbordem_alfabetica"));
        const QString texto = imprimeVideo(dr, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Receitas Resumido")));
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Plano Contas"),
                                                   QStringLiteral("Descrição do Plano de Contas"),
                                                   QStringLiteral("Valor")})));
        const Grupos grupos = agrupa(v, numerica, {});
        confere(texto, impressao(grupos, false));
        // Looks for a number directly before the word, the form of the detailed count. The report
        // title also contains "Receitas" but has "das" before it, so it does not match.
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("\\d+\\s+Receitas"))));
        // The detailed window keeps its opening order in both passes; only its grand total is
        // compared, and that does not depend on the order.
        const QString detalhe = imprimeVideo(dd, QStringLiteral("btnfiltrar"));
        EXPECT_EQ(total_impresso(texto), reais(total_geral(grupos)));
        EXPECT_EQ(total_impresso(detalhe), total_impresso(texto));
    }
}

// The customer and seller fields, the refusals of "Filtrar", the defaults of "Limpar" and the
// empty result.
TEST_F(ReceitaTest, FieldsChecksDefaultsAndTheEmptyResult) {
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_numerica"))->isChecked());
    // The two order boxes exclude each other: ticking this one must untick the alphabetical box,
    // which starts ticked.
    d.clica(QStringLiteral("cbordem_numerica"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());

    // On leaving the field: a customer fills the name; a person who is no customer is named
    // and emptied; a code of nobody is emptied silently. A seller of another company is not
    // found.
    struct Campo {
        // Suffix shared by the row's controls: "cliente" gives cbfiltrar_cliente, edtcliente and
        // edtnome_cliente.
        const char* chave;
        const char* codigo;
        QStringList mensagens;
        // Empty means the code is refused, in which case the code field is expected to be emptied
        // as well.
        QString nome;
    };
    // Person 10 as seller and person 12 as seller are refused differently: 10 has no seller role
    // recorded and is cleared without a word, while 12 has it set to "1" and is named in a
    // message.
    const Campo campos[] = {
        {"cliente",
         "12",
         {QStringLiteral("Atenção: JOAO DA SILVA não está configurado como Cliente. Verifique...")},
         {}},
        {"cliente", "99", {}, {}},
        {"cliente", "10", {}, QStringLiteral("ANA CLIENTE")},
        {"vendedor", "21", {}, {}},
        {"vendedor", "10", {}, {}},
        {"vendedor",
         "12",
         {QStringLiteral(
             "Atenção: JOAO DA SILVA não está configurado como Vendedor. Verifique...")},
         {}},
        {"vendedor", "20", {}, QStringLiteral("VENDEDOR DA CASA")},
    };
    for (const Campo& c : campos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.codigo);
        const QString chave = QLatin1String(c.chave);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        d.digita(QStringLiteral("edt") + chave, QLatin1String(c.codigo));
        // Return leaves the field, which is what sets off the check of the code; the messages and
        // both fields are read only after it.
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_") + chave), c.nome);
        EXPECT_EQ(d.texto(QStringLiteral("edt") + chave),
                  c.nome.isEmpty() ? QString() : QLatin1String(c.codigo));
    }

    // Each ticked filter left empty stops "Filtrar" on its field, in the order of the rows.
    confere_recusas(d,
                    {
                        {"cbfiltrar_data_emissao", "edtdata_emissao_inicial",
                         "Data Inicial da Emissão não Informado ou Inválido. Verifique..."},
                        {"cbfiltrar_cliente", "edtcliente",
                         "Cliente não Informado. Preencha o Campo para Continuar..."},
                        {"cbfiltrar_vendedor", "edtvendedor",
                         "Vendedor não Informado. Preencha o Campo para Continuar..."},
                        {"cbfiltrar_instrucao_cobranca", "edtinstrucao_cobranca",
                         "Instrução de Cobrança não Informado. Preencha o Campo para Continuar..."},
                        {"cbfiltrar_centro_custo", "edtcentro_custo",
                         "Centro de Custo não Informado. Preencha o Campo para Continuar..."},
                        {"cbfiltrar_plano_contas", "edtplano_contas",
                         "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
                    });
    // The final date checked after the first.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_data_emissao"));
    d.digita(QStringLiteral("edtdata_emissao_inicial"), QStringLiteral("01/03/2025"));
    // An empty result here means the click brought up no preview; the refusal must come as a
    // message alone, with the focus moved to the missing date.
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Data Final da Emissão não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_emissao_final"));

    // A period without entries: nothing to print.
    d.digita(QStringLiteral("edtdata_emissao_final"), QStringLiteral("02/03/2025"));
    // The first date is still 01/03/2025 from the step above, so the period is 1 to 2 March. The
    // earliest entry is dated the 3rd, which leaves nothing to print even though both dates are
    // valid.
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no "
                                         "relatório. Verifique a sua seleção...")});
}

// The chart field takes the code with its points and its lookup answers the code as text; the
// customer's lookup lists customers only.
TEST_F(ReceitaTest, ChartAndCustomerLookupsFillTheirFields) {
    auto j = criaTela(kResumido);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01"));
    d.tecla(Qt::Key_Return);
    // Levels not typed are shown as blanks, the same form in which the chart stores its codes.
    // That is how "01.01" finds the row of SUBGRUPO UM UM.
    EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtplano_contas"))->displayText(),
              QStringLiteral("01.01.  .  .   "));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")),
              QStringLiteral("SUBGRUPO UM UM"));
    {
        // Takes the place of the chart lookup and answers with the code as text, its numeric
        // answer being 0. It lives only inside this block, so the field is read after it has gone.
        TelaSubstituta consulta(QStringLiteral("frmcons_plano_contas"), 0,
                                QStringLiteral("01.02.01.01.001"));
        d.foca(QStringLiteral("edtplano_contas"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup is handed the description currently shown, not the code in the field.
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("SUBGRUPO UM UM"));
    }
    EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtplano_contas"))->displayText(),
              QStringLiteral("01.02.01.01.001"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")), QStringLiteral("ALUGUEIS"));

    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // Both flags are set beforehand so that the checks below prove the customer button clears
    // them; had they started false, a leftover value from another lookup would go unnoticed.
    consulta_vendedores = consulta_fornecedores = true;
    {
        // Here the answer is the numeric code 11, unlike the chart lookup, and the window must
        // then fill in both the code and the customer's name.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 11);
        d.clica(QStringLiteral("sbcliente"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_TRUE(consulta_clientes);
    EXPECT_FALSE(consulta_vendedores);
    EXPECT_FALSE(consulta_fornecedores);
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("11"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("BRUNO CLIENTE"));
    EXPECT_TRUE(mensagens().isEmpty());
}

}  // namespace receita_teste
}  // namespace zx::test
