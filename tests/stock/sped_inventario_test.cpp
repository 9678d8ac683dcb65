// The SPED Fiscal file of a stored inventory: every file written is read by the independent
// validator in tools/efd_validador, the smallest one line by line; a folder of files broken one
// rule at a time shows the validator refuses each with that rule.

#include "stock/fixture_inventario.h"
#include "stock/sped_inventario.h"
#include "stock/sped_validador.h"
#include "support/janela_teste.h"

#include "common/uglobal.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/resource.h>

#include <csignal>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zx::test {
namespace {

namespace sped = sped_inventario;

// Builds inventory files straight through the writer's functions, without the dialog, and judges
// them twice: by the independent validator and by comparing chosen lines. An inventory is put
// together in memory, stored, read back, checked for missing data, turned into bytes and written,
// in that order, so a test covers the whole path. Tables of cases hold small functions that alter
// the inventory or the database before the file is made, or the finished bytes afterwards. The
// database is shared by the rounds of a loop, so what one case changes has to be restored before
// the next.
QStringList linhasDe(const QByteArray& conteudo) {
    QStringList l = QString::fromLatin1(conteudo).split(QStringLiteral("\r\n"));
    // The file ends in a line break, so the split leaves an empty piece at the end: "a\r\nb\r\n"
    // gives a, b and "". Just that one is dropped; an empty line elsewhere stays and shows up in
    // the comparison.
    if (!l.isEmpty() && l.last().isEmpty()) {
        l.removeLast();
    }
    return l;
}

// Joins lines into one std::string so that a failed comparison prints readable text. An empty list
// gives "", which is how the tests say that nothing was refused or missing.
std::string j(const QStringList& l) {
    return l.join(u'\n').toStdString();
}

// A line opens and closes with a bar, so it has one field fewer than bars: "|0001|0|" has three
// bars and two fields. The record's own code counts as a field.
int campos(const QString& linha) {
    return static_cast<int>(linha.count(u'|')) - 1;
}

// Keeps the file's order. How much a prefix catches depends on its closing bar: "|H010|" takes one
// kind of record, "|H0" takes H001, H005 and H010, and "|B" a whole block.
QStringList comPrefixo(const QStringList& linhas, const QString& prefixo) {
    QStringList r;
    for (const QString& l : linhas) {
        if (l.startsWith(prefixo)) {
            r << l;
        }
    }
    return r;
}

// Sets just code, description and unit; the other fields keep the defaults of ProdutoInventario,
// which the expected lines rely on, such as 84713012 and 17,00. The description is read as UTF-8
// because one case has accents and a dash in it.
ProdutoInventario produto(int codigo, const char* descricao, const char* unidade = "UN") {
    ProdutoInventario p;
    p.codigo = codigo;
    p.descricao = QString::fromUtf8(descricao);
    p.unidade = QString::fromLatin1(unidade);
    return p;
}

class SpedInventarioTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        preparaEmpresaFiscal(banco());
        pasta_ = QString::fromStdString(tempDir()) + QStringLiteral("/sped");
        QDir().mkpath(pasta_);
    }
    void TearDown() override {
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    // Inventory `numero` of the period ending on `final`.
    Inventario inventario(int numero, const QDate& final) {
        Inventario inv;
        inv.numero = numero;
        // The period starts on 1 January of the final date's year, whatever the final month.
        inv.inicial = QDate(final.year(), 1, 1);
        inv.final = final;
        return inv;
    }

    // Either faltas has entries and the other two are empty, or it is empty and they hold the
    // file. When the inventory cannot be read all three stay empty and a failure is recorded.
    struct Gerado {
        QStringList faltas;
        QString arquivo;
        QByteArray conteudo;
    };
    // Reads the stored inventory and writes its file as the dialog does.
    Gerado gera(int numero, int motivo, const QDate& mes) {
        Gerado g;
        const auto dados = sped::le_dados(banco(), 1, numero);
        if (!dados) {
            // ASSERT macros need a void function, so the failure is recorded without leaving and
            // the empty result is returned by hand.
            ADD_FAILURE() << "inventário " << numero << " não lido";
            return g;
        }
        const sped::Opcoes o{motivo, mes};
        g.faltas = sped::verifica(*dados, o);
        // Nothing is built or written while data is missing, so a test of missing data leaves no
        // file.
        if (!g.faltas.isEmpty()) {
            return g;
        }
        g.conteudo = sped::monta_arquivo(*dados, o);
        // The counter keeps two files of one inventory apart within a test.
        g.arquivo = pasta_ + QStringLiteral("/inventario_%1_%2.txt").arg(numero).arg(++arquivos_);
        sped::grava_arquivo(g.conteudo, g.arquivo);
        return g;
    }

    QString pasta_;
    int arquivos_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Every kind of inventory gives a file the validator accepts.

struct CasoArquivo {
    const char* nome;
    QDate final;
    int motivo;
    // The reference month, given as its first day.
    QDate mes;
    // May be left empty, and the loop tests for that before calling it. It takes the fixture as
    // well, for a case that has to change the database and not just the inventory.
    std::function<void(Inventario&, SpedInventarioTest&)> prepara;
    // Called for each case without a test for emptiness, so a new entry has to supply it.
    std::function<void(const QStringList&)> confere;
};

// The functions in the table are not members of the fixture, so they need a public way to run SQL.
class SpedCasos : public SpedInventarioTest {
public:
    void sql(const std::string& s) { executa(s); }
};

// The loop numbers the inventories by position, 1 for the first entry. A line is given as product,
// quantity and unit value, optionally followed by the unit stored with the line and by the line's
// value.
const CasoArquivo kCasos[] = {
    {"inventário vazio", QDate(2023, 12, 31), 1, QDate(2023, 12, 1), {},
     [](const QStringList& l) {
         EXPECT_TRUE(comPrefixo(l, QStringLiteral("|H010|")).isEmpty());
         // An inventory without items is still declared, with the value 0,00.
         EXPECT_TRUE(l.contains(QStringLiteral("|H005|31122023|0,00|01|")));
     }},
    {"duas unidades, UN e KG", QDate(2023, 12, 31), 1, QDate(2024, 1, 1),
     [](Inventario& inv, SpedInventarioTest&) {
         inv.linhas.push_back({produto(25, "PARAFUSO"), 3, 1.234});
         inv.linhas.push_back({produto(26, "ARAME", "KG"), 2.5, 10});
     },
     [](const QStringList& l) {
         // The units come out sorted, KG before UN, although the product in UN was added first.
         EXPECT_EQ(j(comPrefixo(l, QStringLiteral("|0190|"))), "|0190|KG|QUILOGRAMA|\n|0190|UN|UNIDADE|");
         EXPECT_TRUE(l.contains(QStringLiteral("|H010|26|KG|2,500|10,000000|25,00|0|||1.1.4.01.001|25,00|")));
         // 3 x 1.234 is written 3,70 and 2.5 x 10 is written 25,00, together 28,70.
         EXPECT_TRUE(l.contains(QStringLiteral("|H005|31122023|28,70|01|")));
         EXPECT_TRUE(comPrefixo(l, QStringLiteral("|0220|")).isEmpty());
     }},
    {"a unidade do inventário, não a atual do produto", QDate(2023, 12, 31), 1, QDate(2023, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) { inv.linhas.push_back({produto(40, "FITA", "CX"), 2, 3, "UN"}); },
     [](const QStringList& l) {
         // The product now has CX, but the stored line says UN. The unit of the line is used in
         // the unit table, in the product record and in the item alike, and CX appears nowhere.
         EXPECT_EQ(j(comPrefixo(l, QStringLiteral("|0190|"))), "|0190|UN|UNIDADE|");
         EXPECT_TRUE(l.contains(QStringLiteral("|0200|40|FITA|||UN|00|84713012||||17,00||")));
         EXPECT_TRUE(l.contains(QStringLiteral("|H010|40|UN|2,000|3,000000|6,00|0|||1.1.4.01.001|6,00|")));
     }},
    {"GTIN-13 e código de barras igual ao código", QDate(2023, 12, 31), 1, QDate(2023, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) {
         auto gtin = produto(10, "CANETA");
         gtin.codigo_barra = QStringLiteral("7891234567895");
         auto proprio = produto(11, "LAPIS");
         // This bar code is the product's own code 11 filled with zeros to 13 digits, so it is no
         // real GTIN and the field is left empty. The other product's code is kept.
         proprio.codigo_barra = QStringLiteral("0000000000011");
         inv.linhas.push_back({gtin, 1, 2});
         inv.linhas.push_back({proprio, 1, 2});
     },
     [](const QStringList& l) {
         const QStringList p = comPrefixo(l, QStringLiteral("|0200|"));
         ASSERT_EQ(p.size(), 2);
         EXPECT_TRUE(p[0].startsWith(QStringLiteral("|0200|10|CANETA|7891234567895||UN|00|84713012|")));
         EXPECT_TRUE(p[1].startsWith(QStringLiteral("|0200|11|LAPIS|||UN|00|84713012|")));
     }},
    {"produto com CEST e serviço da lista 01.07", QDate(2024, 6, 30), 1, QDate(2024, 6, 1),
     [](Inventario& inv, SpedInventarioTest&) {
         auto cest = produto(20, "LAMPADA");
         // The dots are taken out on writing: 01.001.00 becomes 0100100. The service code 01.07
         // keeps its dot.
         cest.cest = QStringLiteral("01.001.00");
         auto servico = produto(21, "LICENCA DE USO");
         servico.tipo_item = 9;
         servico.ncm.clear();
         servico.lista_servico = QStringLiteral("01.07");
         servico.aliquota_icms = 0;
         servico.genero = 0;
         inv.linhas.push_back({cest, 4, 5});
         inv.linhas.push_back({servico, 1, 100});
     },
     [](const QStringList& l) {
         EXPECT_TRUE(l.contains(QStringLiteral("|0200|20|LAMPADA|||UN|00|84713012||||17,00|0100100|")));
         // With the NCM empty and the rate 0, the line still shows 00 for the genre and 0,00 for
         // the rate, while the empty NCM leaves an empty field.
         EXPECT_TRUE(l.contains(QStringLiteral("|0200|21|LICENCA DE USO|||UN|09|||00|01.07|0,00||")));
     }},
    {"motivo 03 com H020", QDate(2023, 12, 31), 3, QDate(2023, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) { inv.linhas.push_back({produto(25, "PARAFUSO"), 3, 1.234}); },
     [](const QStringList& l) {
         EXPECT_TRUE(l.contains(QStringLiteral("|H005|31122023|3,70|03|")));
         // The value is 1.234 cut to two decimals, 1,23, and 17% of that is 0.2091, written 0,21.
         EXPECT_TRUE(l.contains(QStringLiteral("|H020|000|1,23|0,21|")));
         EXPECT_TRUE(l.contains(QStringLiteral("|9900|H020|1|")));
     }},
    {"empresa com CPF", QDate(2024, 1, 31), 1, QDate(2024, 1, 1),
     [](Inventario& inv, SpedInventarioTest& t) {
         // The cast holds because the one test that walks this table runs on SpedCasos. The change
         // stays in the database, so the loop puts the CNPJ back at the start of each round.
         static_cast<SpedCasos&>(t).sql("UPDATE CAD_EMPRESA SET CNPJ_CPF = '529.982.247-25' WHERE CADASTRO = 1");
         inv.linhas.push_back({produto(25, "PARAFUSO"), 1, 1});
     },
     [](const QStringList& l) {
         // The CPF goes into the field after the CNPJ, which stays empty, and loses its dots and
         // dash.
         EXPECT_TRUE(l.first().startsWith(
             QStringLiteral("|0000|018|0|01012024|31012024|COMERCIAL ESTRELA LTDA||52998224725|PR|")));
     }},
    {"período de 2016: 0200 de 12 campos, sem bloco B", QDate(2016, 12, 31), 1, QDate(2016, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) { inv.linhas.push_back({produto(25, "PARAFUSO"), 1, 1}); },
     [](const QStringList& l) {
         EXPECT_TRUE(l.first().startsWith(QStringLiteral("|0000|010|0|01122016|31122016|")));
         ASSERT_EQ(comPrefixo(l, QStringLiteral("|0200|")).size(), 1);
         // The number of fields in 0200 depends on the period: 12 here, 13 in the case of 2024,
         // where the last one is the CEST and may be empty.
         EXPECT_EQ(campos(comPrefixo(l, QStringLiteral("|0200|")).first()), 12);
         // The bare prefix catches any record of block B, opening and closing ones included.
         EXPECT_TRUE(comPrefixo(l, QStringLiteral("|B")).isEmpty());
     }},
    {"período de 2019: bloco B", QDate(2019, 3, 31), 1, QDate(2019, 3, 1),
     [](Inventario& inv, SpedInventarioTest&) { inv.linhas.push_back({produto(25, "PARAFUSO"), 1, 1}); },
     [](const QStringList& l) {
         EXPECT_TRUE(l.first().startsWith(QStringLiteral("|0000|013|0|01032019|31032019|")));
         EXPECT_TRUE(l.contains(QStringLiteral("|B001|1|")));
         EXPECT_TRUE(l.contains(QStringLiteral("|9900|B990|1|")));
     }},
    {"período de 2024: 0200 de 13 campos", QDate(2024, 12, 31), 1, QDate(2024, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) { inv.linhas.push_back({produto(25, "PARAFUSO"), 1, 1}); },
     [](const QStringList& l) {
         EXPECT_TRUE(l.first().startsWith(QStringLiteral("|0000|018|0|01122024|31122024|")));
         EXPECT_EQ(campos(comPrefixo(l, QStringLiteral("|0200|")).first()), 13);
     }},
    // Years past the last printed table take the yearly rule, in the writer and in the reader alike.
    {"período de 2031: versão 025", QDate(2031, 1, 31), 1, QDate(2031, 1, 1),
     [](Inventario& inv, SpedInventarioTest&) { inv.linhas.push_back({produto(25, "PARAFUSO"), 1, 1}); },
     [](const QStringList& l) {
         // The version grows by one a year from 018 in 2024, so seven years later it is 025.
         EXPECT_TRUE(l.first().startsWith(QStringLiteral("|0000|025|0|01012031|31012031|")));
     }},
    {"quantidade 0 fica fora e VL_INV é a soma dos VL_ITEM escritos", QDate(2023, 12, 31), 1, QDate(2023, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) {
         // Each item is written as 1,01, so the header has to say 2,02 although the stored total
         // is 2.01. The double nearest to 1.005 lies slightly below it, so rounding it directly
         // would give 1,00.
         inv.linhas.push_back({produto(30, "A"), 1, 1.005, {}, 1.005});
         inv.linhas.push_back({produto(31, "B"), 1, 1.005, {}, 1.005});
         inv.linhas.push_back({produto(32, "ZERADO"), 0, 4});
         inv.total = 2.01;
     },
     [](const QStringList& l) {
         EXPECT_TRUE(l.contains(QStringLiteral("|H005|31122023|2,02|01|")));
         EXPECT_EQ(comPrefixo(l, QStringLiteral("|H010|")).size(), 2);
         // A product whose quantity is 0 is left out of the product records too, not just out of
         // the items.
         EXPECT_TRUE(comPrefixo(l, QStringLiteral("|0200|32|")).isEmpty());
     }},
    {"itens sem valor: nenhum H010 sob VL_INV 0", QDate(2023, 12, 31), 1, QDate(2023, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) { inv.linhas.push_back({produto(33, "BRINDE"), 5, 0}); },
     [](const QStringList& l) {
         EXPECT_TRUE(l.contains(QStringLiteral("|H005|31122023|0,00|01|")));
         // The product has a quantity of 5 but no value. An item under a header of 0,00 is
         // something the validator refuses, as H010_VL_INV shows further down.
         EXPECT_TRUE(comPrefixo(l, QStringLiteral("|H010|")).isEmpty());
     }},
    {"descrição com \"|\" e travessão", QDate(2023, 12, 31), 1, QDate(2023, 12, 1),
     [](Inventario& inv, SpedInventarioTest&) {
         inv.linhas.push_back({produto(34, "Caixa | tampa – média\tazul"), 1, 1});
     },
     [](const QStringList& l) {
         // The bar would split the field and the tab is a control character, so both become
         // spaces, and the spaces already around the bar remain, which makes three. The long dash
         // becomes a hyphen, and letters lose their accents and become capitals.
         EXPECT_TRUE(l.contains(QStringLiteral("|0200|34|CAIXA   TAMPA - MEDIA AZUL|||UN|00|84713012||||17,00||")));
     }},
};

TEST_F(SpedCasos, CadaInventarioDaUmArquivoQueOValidadorAceita) {
    int numero = 0;
    for (const CasoArquivo& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // Undoes the CPF case, which would otherwise stay in force for the entries after it.
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81' WHERE CADASTRO = 1");
        Inventario inv = inventario(++numero, c.final);
        if (c.prepara) {
            c.prepara(inv, *this);
        }
        // Stored after prepara has run, since that is what fills in the lines.
        guardaInventario(banco(), inv);
        const Gerado g = gera(inv.numero, c.motivo, c.mes);
        // Stops the whole loop: with data missing there is no file for the validator to open.
        ASSERT_EQ(j(g.faltas), "");
        const Veredito v = valida_efd(g.arquivo);
        EXPECT_EQ(v.codigo, 0);
        EXPECT_EQ(j(v.recusas), "");
        // The validator read the file on disk, while these checks look at the bytes as they were
        // built.
        c.confere(linhasDe(g.conteudo));
    }
}

TEST_F(SpedInventarioTest, InventarioVazioDeDezembroLinhaALinha) {
    guardaInventario(banco(), inventario(1, QDate(2023, 12, 31)));
    const Gerado g = gera(1, 1, QDate(2023, 12, 1));
    QStringList esperado = {
        QStringLiteral("|0000|017|0|01122023|31122023|COMERCIAL ESTRELA LTDA|11222333000181||PR|9012345678|4106902|"
                       "123456||A|1|"),
        QStringLiteral("|0001|0|"),
        QStringLiteral("|0005|COMERCIAL ESTRELA LTDA|80010000|RUA DAS FLORES|100||CENTRO|4133334444||"
                       "FISCAL@COMERCIAL.COM.BR|"),
        QStringLiteral("|0100|MARIA CONTADORA|11144477735|PR-012345/O-6||80020000|AV. SETE DE SETEMBRO|55|SALA 3|"
                       "CENTRO|41988887777||MARIA@CONTABIL.COM.BR|4106902|"),
        QStringLiteral("|0990|5|"),
    };
    // Grows side by side with the expected lines and names their records in the same order; the
    // 9900 lines are made from it afterwards. A record added to one list has to be added to the
    // other.
    QStringList regs = {QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0005"),
                        QStringLiteral("0100"), QStringLiteral("0990")};
    // A block without data has two lines, an opening one marked 1 and a closing one that counts
    // both: |B001|1| and |B990|2|.
    const auto vazio = [&](const QString& b) {
        esperado << u'|' + b + QStringLiteral("001|1|") << u'|' + b + QStringLiteral("990|2|");
        regs << b + QStringLiteral("001") << b + QStringLiteral("990");
    };
    for (const char* b : {"B", "C", "D", "E", "G"}) {
        vazio(QLatin1String(b));
    }
    esperado << QStringLiteral("|H001|0|") << QStringLiteral("|H005|31122023|0,00|01|") << QStringLiteral("|H990|3|");
    regs << QStringLiteral("H001") << QStringLiteral("H005") << QStringLiteral("H990");
    vazio(QStringLiteral("K"));
    vazio(QStringLiteral("1"));
    esperado << QStringLiteral("|9001|0|");
    regs << QStringLiteral("9001");
    for (const QString& r : regs) {
        esperado << QStringLiteral("|9900|%1|1|").arg(r);
    }
    // 23 records come before the 9900 lines, and 9900, 9990 and 9999 are counted as well, so there
    // are 26 of these lines. Block 9 is 9001, those 26, 9990 and 9999, which makes 29. The whole
    // file is 23 + 26 + 2 = 51 lines.
    esperado << QStringLiteral("|9900|9900|26|") << QStringLiteral("|9900|9990|1|") << QStringLiteral("|9900|9999|1|")
             << QStringLiteral("|9990|29|") << QStringLiteral("|9999|51|");
    EXPECT_EQ(linhasDe(g.conteudo).join(u'\n').toStdString(), esperado.join(u'\n').toStdString());
    // Splitting into lines hides the last line break, so the exact ending is checked on the bytes.
    EXPECT_TRUE(g.conteudo.endsWith("|9999|51|\r\n"));
    EXPECT_EQ(j(valida_efd(g.arquivo).recusas), "");
}

TEST_F(SpedInventarioTest, UmaLinhaDeTresUnidadesA1234) {
    Inventario inv = inventario(1, QDate(2023, 12, 31));
    inv.linhas.push_back({produto(25, "PARAFUSO"), 3, 1.234});
    guardaInventario(banco(), inv);
    const QStringList l = linhasDe(gera(1, 1, QDate(2023, 12, 1)).conteudo);
    // The prefix leaves out H990, so these are the opening, the header and the single item, with
    // 3.702 written 3,70 in all three values.
    EXPECT_EQ(j(comPrefixo(l, QStringLiteral("|H0"))),
              "|H001|0|\n|H005|31122023|3,70|01|\n|H010|25|UN|3,000|1,234000|3,70|0|||1.1.4.01.001|3,70|");
}

TEST_F(SpedInventarioTest, VersaoDoLeiauteEmVigorNaDataFinal) {
    static const struct {
        QDate data;
        int versao;
    } casos[] = {{QDate(2013, 1, 1), 7},   {QDate(2016, 12, 31), 10}, {QDate(2019, 6, 30), 13},
                 {QDate(2021, 3, 31), 15}, {QDate(2023, 12, 31), 17}, {QDate(2024, 1, 31), 18},
                 {QDate(2026, 12, 31), 20}, {QDate(2027, 1, 31), 21},  {QDate(2031, 1, 31), 25}};
    for (const auto& c : casos) {
        // Names the date in the failure message, since the loop runs one check over the whole
        // table.
        SCOPED_TRACE(c.data.toString().toStdString());
        // A date without a version would read as 0 and fail as a plain comparison, with no need to
        // look into an empty optional.
        EXPECT_EQ(sped::versao_leiaute(c.data).value_or(0), c.versao);
    }
    // The day before the first date of the table: the function has no version to give, and does
    // not fall back on the oldest one.
    EXPECT_FALSE(sped::versao_leiaute(QDate(2012, 12, 31)));
}

// What stops the file, each named for the user.
TEST_F(SpedInventarioTest, NegativosEFaltasImpedemOArquivo) {
    static const struct {
        const char* nome;
        std::string sql;
        // Most cases need a valid quantity here and put their fault elsewhere; the first uses -2.
        int quantidade;
        // One case needs reason 02 because the ICMS situation is asked for there, while the cases
        // with reason 01 leave it filled in.
        int motivo;
        // Under reason 01 the month may be at most the second after the inventory, so for December
        // 2023 February 2024 is the last one and March is refused.
        QDate mes;
        // The start of the expected message; the text may go on after it.
        QString falta;
    } casos[] = {
        {"quantidade negativa", "", -2, 1, QDate(2023, 12, 1),
         QStringLiteral("Produto 25 - PARAFUSO: Quantidade ou Valor negativo")},
        {"mês anterior ao do inventário", "", 1, 1, QDate(2023, 11, 1),
         QStringLiteral("O Mês de Referência ( 11/2023 ) é anterior ao Mês do Inventário ( 12/2023 ).")},
        {"motivo 01 depois do segundo mês", "", 1, 1, QDate(2024, 3, 1),
         QStringLiteral("No Motivo 01 o Mês de Referência deve ser no máximo o segundo mês após o Inventário")},
        {"CNPJ com dígito errado", "UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-82'", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Empresa: CNPJ/CPF não informado ou inválido.")},
        {"sem inscrição estadual", "UPDATE CAD_EMPRESA SET INSCRICAO_ESTADUAL = NULL", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Empresa: Inscrição Estadual não informado(a).")},
        {"sem cidade", "UPDATE CAD_EMPRESA SET CIDADE = NULL", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Empresa: Cidade ( Código do Município ) não informado(a).")},
        {"sem perfil", "UPDATE CAD_EMPRESA SET PERFIL_SPED_FISCAL = NULL", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Empresa: Perfil do SPED FISCAL não informado(a).")},
        {"sem atividade", "UPDATE CAD_EMPRESA SET INDICADOR_TIPO_ATIVIDADE = ''", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Empresa: Indicador do Tipo de Atividade não informado(a).")},
        {"contabilista sem CPF", "UPDATE CAD_EMPRESA SET CPF_CONTABILISTA = NULL", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Contabilista: CPF não informado ou inválido.")},
        {"contabilista sem nome", "UPDATE CAD_EMPRESA SET NOME_CONTABILISTA = ' '", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Contabilista: Nome não informado(a).")},
        {"contabilista sem CRC", "UPDATE CAD_EMPRESA SET CRC_CONTABILISTA = NULL", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Contabilista: CRC não informado(a).")},
        {"contabilidade sem email", "UPDATE CAD_EMPRESA SET EMAIL_CONTABILIDADE = NULL", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Contabilidade: Email não informado(a).")},
        {"contabilidade sem cidade", "UPDATE CAD_EMPRESA SET CIDADE_CONTABILIDADE = NULL", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Contabilidade: Cidade não informado(a).")},
        {"perfil A sem conta do estoque", "UPDATE CAD_EMPRESA SET PLANO_CONTAS_ESTOQUE_PRODUTO = NULL", 1, 1,
         QDate(2023, 12, 1),
         QStringLiteral("Empresa: Plano de Contas do Estoque dos Produtos ( Código da Conta Analítica ) não "
                        "informado(a).")},
        {"unidade sem descrição",
         "UPDATE CAD_UNIDADE_MEDIDA_PRODUTO SET DESCRICAO = NULL WHERE EMPRESA = 1 AND CADASTRO = 'UN'", 1, 1,
         QDate(2023, 12, 1), QStringLiteral("Unidade UN: Descrição não informada.")},
        {"produto sem tipo do item", "UPDATE CAD_PRODUTO SET TIPO_ITEM_PRODUTO = NULL WHERE CADASTRO = 25", 1, 1,
         QDate(2023, 12, 1), QStringLiteral("Produto 25 - PARAFUSO: Tipo do Item não informado(a).")},
        {"motivo 02 sem situação do ICMS", "UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = NULL WHERE CADASTRO = 25", 1, 2,
         QDate(2023, 12, 1), QStringLiteral("Produto 25 - PARAFUSO: Situação Tributária do ICMS não informado(a).")},
        {"produto que não existe mais", "DELETE FROM CAD_PRODUTO WHERE CADASTRO = 25", 1, 1, QDate(2023, 12, 1),
         QStringLiteral("Produto 25: não cadastrado.")},
    };
    int numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        preparaEmpresaFiscal(banco());
        // One case clears the description of UN, and restoring the company is not relied on to
        // bring it back.
        guardaUnidade(banco(), QStringLiteral("UN"), QStringLiteral("UNIDADE"), false);
        Inventario inv = inventario(++numero, QDate(2023, 12, 31));
        // The table holds an int, and braces do not allow an int variable to narrow to double
        // without the cast.
        inv.linhas.push_back({produto(25, "PARAFUSO"), static_cast<double>(c.quantidade), 2});
        guardaInventario(banco(), inv);
        if (!c.sql.empty()) {
            // Runs after the inventory is stored, because some cases change or delete the product
            // that has just been saved with it.
            executa(c.sql);
        }
        const Gerado g = gera(inv.numero, c.motivo, c.mes);
        // Exactly one: a second entry would mean that a fault of an earlier round was left behind
        // or that one fault is reported twice.
        ASSERT_EQ(g.faltas.size(), 1) << g.faltas.join(u'\n').toStdString();
        EXPECT_TRUE(g.faltas.first().startsWith(c.falta)) << g.faltas.first().toStdString();
    }
}

TEST_F(SpedInventarioTest, GravacaoQueFalhaNaoDeixaArquivo) {
    Inventario inv = inventario(1, QDate(2023, 12, 31));
    // Enough products to take the file well past the limit set below, which the check on the size
    // then confirms.
    for (int i = 0; i < 200; ++i) {
        inv.linhas.push_back({produto(100 + i, "PRODUTO"), 1, 1});
    }
    guardaInventario(banco(), inv);
    const auto dados = sped::le_dados(banco(), 1, 1);
    ASSERT_TRUE(dados);
    const QByteArray conteudo = sped::monta_arquivo(*dados, {1, QDate(2023, 12, 1)});
    ASSERT_GT(conteudo.size(), 8192);
    // A folder of its own, so that the listing at the end can hold nothing but what this write
    // left.
    const QString pasta = pasta_ + QStringLiteral("/falha");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/falha.txt");
    // The process may write no file beyond 4 KiB: the write stops half way.
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the writer can turn into an exception.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    // Just the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // again without special rights.
    limite.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limite);
    bool falhou = false;
    try {
        sped::grava_arquivo(conteudo, arquivo);
    } catch (const std::runtime_error&) {
        falhou = true;
    }
    // Put back before the checks, as the limit holds for the whole process and would also cut
    // short a report or a file written later.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    EXPECT_TRUE(falhou);
    // The folder has to be empty: neither half a file under the final name nor a working copy
    // beside it.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).join(u' ').toStdString(), "");
}

// ---------------------------------------------------------------------------------------------
// Files broken one rule at a time: the validator refuses each with that rule.

struct Quebra {
    // The rule's code, as the validator prints it at the start of a refusal. Several entries may
    // share one rule.
    const char* regra;
    std::function<void(QByteArray&)> quebra;
};

// Changes the first occurrence alone, so the text has to be long enough to pick out the right
// place. A text not found is recorded as a failure and leaves the bytes as they were, which the
// caller's comparison then catches.
void troca(QByteArray& a, const char* de, const char* para) {
    const qsizetype i = a.indexOf(de);
    ASSERT_GE(i, 0) << de;
    a.replace(i, static_cast<qsizetype>(qstrlen(de)), para);
}

// Takes out the line together with the line break before it, so the lines around it stay properly
// parted. As the search begins with a line break, the first line of the file cannot be matched.
void tiraLinha(QByteArray& a, const char* prefixo) {
    const qsizetype i = a.indexOf(QByteArray("\r\n") + prefixo);
    ASSERT_GE(i, 0) << prefixo;
    // Starts past the line's own leading break, which would otherwise be found again at once.
    const qsizetype fim = a.indexOf("\r\n", i + 2);
    a.remove(i, fim - i);
}

// Gives the line without its line breaks. The prefix has to be in the file, since there is no
// check for it here.
QByteArray linhaDe(const QByteArray& a, const char* prefixo) {
    const qsizetype i = a.indexOf(QByteArray("\r\n") + prefixo);
    return a.mid(i + 2, a.indexOf("\r\n", i + 2) - i - 2);
}

// The texts searched for are exact pieces of the file the test below makes: items 25 and 26,
// reason 03, January 2024, total 28,70. A change in that file has to be carried over here. Some
// edits are terse: putting 1 after "|0990|" turns the count 5 into 15. The literal "\x01" "FLORES"
// is split because F is a hexadecimal digit and would be taken into the escape.
const Quebra kQuebras[] = {
    {"LINHA", [](QByteArray& a) { troca(a, "\r\n|0005|", "\r\n0005|"); }},
    {"FIM_LINHA", [](QByteArray& a) { troca(a, "|0001|0|\r\n", "|0001|0|\n"); }},
    {"CARACTERE", [](QByteArray& a) { troca(a, "RUA DAS FLORES", "RUA DAS\x01" "FLORES"); }},
    {"CARACTERE", [](QByteArray& a) { troca(a, "RUA DAS FLORES", "RUA DAS \x96 FLORES"); }},
    {"BRANCO", [](QByteArray& a) { troca(a, "|RUA DAS FLORES|", "| RUA DAS FLORES|"); }},
    {"SINAL", [](QByteArray& a) { troca(a, "|UN|3,000|", "|UN|-3,000|"); }},
    {"QTD_CAMPOS", [](QByteArray& a) { troca(a, "|0001|0|", "|0001|0|0|"); }},
    {"QTD_CAMPOS", [](QByteArray& a) {
         troca(a, "|0200|25|PARAFUSO|||UN|00|84713012||||17,00||", "|0200|25|PARAFUSO|||UN|00|84713012||||17,00|");
     }},
    {"TIPO", [](QByteArray& a) { troca(a, "|UN|3,000|", "|UN|3.000|"); }},
    {"TAMANHO", [](QByteArray& a) { troca(a, "|PR|", "|PRR|"); }},
    {"DECIMAIS", [](QByteArray& a) { troca(a, "|0,21|", "|0,2100|"); }},
    {"ORDEM", [](QByteArray& a) {
         // Copied before it is removed, then put back just ahead of 0990. The counts stay right,
         // so it is the order that is broken.
         const QByteArray l0005 = linhaDe(a, "|0005|");
         tiraLinha(a, "|0005|");
         troca(a, "|0990|", (l0005 + "\r\n|0990|").constData());
     }},
    {"HIERARQUIA", [](QByteArray& a) { tiraLinha(a, "|H005|"); }},
    {"BLOCO", [](QByteArray& a) { tiraLinha(a, "|B001|"); tiraLinha(a, "|B990|"); }},
    {"QTD_LIN", [](QByteArray& a) { troca(a, "|0990|", "|0990|1"); }},
    {"QTD_LIN", [](QByteArray& a) { troca(a, "\r\n|9999|", "\r\n|9999|1"); }},
    {"REG_9900", [](QByteArray& a) { troca(a, "|9900|0200|2|", "|9900|0200|3|"); }},
    {"REG_9900", [](QByteArray& a) { tiraLinha(a, "|9900|0190|"); }},
    {"COD_VER", [](QByteArray& a) { troca(a, "|0000|018|", "|0000|017|"); }},
    {"PERIODO", [](QByteArray& a) { troca(a, "|01012024|31012024|", "|01122023|31012024|"); }},
    {"CNPJ", [](QByteArray& a) { troca(a, "|11222333000181|", "|11222333000182|"); }},
    {"CPF", [](QByteArray& a) { troca(a, "|11144477735|", "|11144477736|"); }},
    {"CNPJ_CPF", [](QByteArray& a) { troca(a, "|11222333000181||", "|11222333000181|52998224725|"); }},
    {"COD_MUN", [](QByteArray& a) { troca(a, "|4106902|123456|", "|410690|123456|"); }},
    {"COD_ITEM", [](QByteArray& a) { troca(a, "|H010|25|", "|H010|99|"); }},
    {"UNID", [](QByteArray& a) { troca(a, "|0190|UN|", "|0190|UND|"); }},
    {"UNID_INV", [](QByteArray& a) { troca(a, "|H010|25|UN|", "|H010|25|KG|"); }},
    {"VL_INV", [](QByteArray& a) { troca(a, "|28,70|03|", "|28,71|03|"); }},
    {"H010_VL_INV", [](QByteArray& a) { troca(a, "|28,70|03|", "|0,00|03|"); }},
    {"H020", [](QByteArray& a) { tiraLinha(a, "|H020|000|1,23|"); }},
    {"H020", [](QByteArray& a) { troca(a, "|28,70|03|", "|28,70|01|"); }},
    {"DT_INV", [](QByteArray& a) { troca(a, "|H005|31122023|", "|H005|15022024|"); }},
    {"DT_INV", [](QByteArray& a) {
         // The reason becomes 01 as well, because the limit of two months belongs to it: from
         // October 2023 it ends in December, and the file is for January 2024. The entry before
         // this one breaks the same rule the other way, with a date after the end of the period.
         troca(a, "|H005|31122023|28,70|03|", "|H005|31102023|28,70|01|");
     }},
    {"COD_CTA", [](QByteArray& a) { a.replace("|1.1.4.01.001|", "||"); }},
    {"OBRIGATORIO", [](QByteArray& a) { troca(a, "|100||CENTRO|", "|100|||"); }},
    {"OBRIGATORIO", [](QByteArray& a) { troca(a, "|0190|KG|QUILOGRAMA|", "|0190|KG||"); }},
    {"OBRIGATORIO", [](QByteArray& a) { troca(a, "|0200|25|PARAFUSO|||UN|00|", "|0200|25|PARAFUSO|||UN||"); }},
    {"DOMINIO", [](QByteArray& a) { troca(a, "||A|1|", "||D|1|"); }},
    {"REGISTRO", [](QByteArray& a) { troca(a, "|C001|1|", "|X001|1|"); }},
    {"IND_MOV", [](QByteArray& a) { troca(a, "|H001|0|", "|H001|1|"); }},
};

TEST_F(SpedInventarioTest, OValidadorRecusaCadaArquivoQuebradoComSuaRegra) {
    Inventario inv = inventario(1, QDate(2023, 12, 31));
    inv.linhas.push_back({produto(25, "PARAFUSO"), 3, 1.234});
    inv.linhas.push_back({produto(26, "ARAME", "KG"), 2.5, 10});
    guardaInventario(banco(), inv);
    // Reason 03 and two units give the file the records that the table edits, among them H020 and
    // two 0190 lines.
    const Gerado g = gera(1, 3, QDate(2024, 1, 1));
    ASSERT_EQ(j(g.faltas), "");
    // The untouched file has to pass first, otherwise a refusal later would prove nothing about
    // the edit.
    ASSERT_EQ(j(valida_efd(g.arquivo).recusas), "");
    const QString pasta = pasta_ + QStringLiteral("/quebrados");
    QDir().mkpath(pasta);
    std::vector<QString> arquivos;
    for (const Quebra& q : kQuebras) {
        SCOPED_TRACE(q.regra);
        QByteArray a = g.conteudo;
        q.quebra(a);
        // Makes sure the edit took effect; leaving the test here also keeps the files and the
        // table in step.
        ASSERT_NE(a, g.conteudo);
        // Rules repeat in the table, so the position is added to keep the names apart.
        arquivos.push_back(pasta + QStringLiteral("/%1_%2.txt").arg(QLatin1String(q.regra)).arg(arquivos.size() + 1));
        // Closed when it goes out of scope at the end of the round, so its bytes are on disk
        // before the validator reads them.
        QFile f(arquivos.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a);
    }
    // The files go to the validator in one call, and the verdicts are taken by position: verdict k
    // is for file k, which came from entry k of the table.
    const std::vector<Veredito> vereditos = valida_efd(arquivos);
    for (size_t k = 0; k < arquivos.size(); ++k) {
        const char* regra = kQuebras[k].regra;
        SCOPED_TRACE(arquivos[k].toStdString());
        // The code is 0 for an accepted file, as in the tests above, and 1 for a refused one.
        EXPECT_EQ(vereditos[k].codigo, 1);
        EXPECT_FALSE(
            vereditos[k].recusas.filter(QRegularExpression(QStringLiteral("^%1: line \\d+: ").arg(QLatin1String(regra))))
                .isEmpty())
            << j(vereditos[k].recusas);
    }
}

}  // namespace
}  // namespace zx::test
