// A till's day through the printer layer on the printer simulator: coupons over four ICMS rates,
// tax substitution, exemption and a service, cancelled items and coupons, the non-fiscal
// receipts of settled titles, then the printer's Reduction Z, whose figures must equal what the
// printer's journal shows was sold and received.
#include "pos/impressora_ecf_caixa_teste.h"

#include "common/ubarra_progresso.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <map>

namespace zx::test {
namespace dia_ecf_teste {

struct ProdutoDia {
    int codigo;
    const char* descricao;
    const char* tipo;
    const char* cst;
    double aliquota;
};

const ProdutoDia kProdutosDia[] = {
    {1, "ARROZ TIPO 1 5KG", "Produto", "000", 18},
    {2, "FEIJAO CARIOCA 1KG", "Produto", "000", 12},
    {3, "LEITE INTEGRAL 1L", "Produto", "020", 7},
    {4, "CERVEJA LATA 350ML", "Produto", "000", 25},
    {5, "REFRIGERANTE 2L", "Produto", "060", 18},
    {6, "LIVRO DIDATICO", "Produto", "040", 0},
    {7, "ENTREGA A DOMICILIO", "Prestação de Serviço", "000", 5},
};

// A Brazilian decimal text ("1,500", "12,35") in hundredths or thousandths, exactly.
qint64 inteiro_decimal(const QString& texto, int casas) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    const QStringList partes = t.split(QLatin1Char(','));
    QString fracao = partes.value(1).leftJustified(casas, QLatin1Char('0'));
    return partes.value(0).toLongLong() * static_cast<qint64>(std::pow(10, casas)) +
           fracao.left(casas).toLongLong();
}

// The totaliser a Bematech tax code of the sale lands on, as the printer's rate table
// ["T1800", "T1200", "T0700", "T2500", "S0500"] and its fixed totalisers name them.
QString totalizador_dia(const QString& codigo) {
    static const std::map<QString, QString> kTotalizadores{
        {"1800", "T1800"}, {"1200", "T1200"}, {"0700", "T0700"}, {"2500", "T2500"},
        {"0500", "S0500"}, {"FF", "F1"},      {"II", "I1"},      {"NN", "N1"}};
    return kTotalizadores.at(codigo);
}

// A settled title's non-fiscal receipt: the title, what was paid, interest and discount.
struct ReciboDia {
    int depois_do_cupom;
    double titulo, pago, juros, desconto;
};
const ReciboDia kRecibosDia[] = {
    {10, 100, 105, 10, 5}, {20, 50, 50, 0, 0},     {30, 80, 82.5, 2.5, 0},
    {41, 200, 190, 0, 10}, {50, 35.9, 35.9, 0, 0},
};

class DiaEcfTest : public ImpressoraEcfCaixaTest {
protected:
    void SetUp() override {
        ImpressoraEcfCaixaTest::SetUp();
        pausa_final_barra_progresso = 0;
        executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (12, 'MARIA DAS DORES')");
        cliente_selecionado = 12;
        // The till works off-line: its receipts stay in its own database.
        QFile(marcador()).open(QIODevice::WriteOnly);
    }
    void TearDown() override {
        QFile::remove(marcador());
        cliente_selecionado = 0;
        ecf::registro_comprovante_nao_fiscal = false;
        tipo_documento_cupom.clear();
        ImpressoraEcfCaixaTest::TearDown();
    }
    QString marcador() const {
        return diretorio_servidor + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line");
    }
    // The receipt as a settlement window asks for it, in cash under the totaliser "01".
    void recibo(const ReciboDia& r) {
        ecf::abre_comprovante_nao_fiscal(QStringLiteral("123.456.789-09"),
                                         QStringLiteral("MARIA DAS DORES"),
                                         QStringLiteral("RUA DAS FLORES, 10"));
        ASSERT_FALSE(erro_impressora_fiscal) << mensagens().join(QLatin1Char('\n')).toStdString();
        ecf::emite_comprovante_nao_fiscal_baixa_titulo(QStringLiteral("01"), 1, r.titulo, r.pago,
                                                       r.juros, r.desconto);
        ASSERT_FALSE(erro_impressora_fiscal) << mensagens().join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(DiaEcfTest, TheReductionZAddsUpTheDayTheJournalShows) {
    SimuladorEcf& sim = impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI"));
    const double gt_antes = sim.estado().value(QStringLiteral("gt")).toDouble();

    // 52 coupons: the 17th and the 40th are cancelled while open; coupons 6, 23 and 34 lose
    // their last item.
    for (int cupom = 1; cupom <= 52; ++cupom) {
        SCOPED_TRACE(cupom);
        ecf::abre_cupom_fiscal();
        QString coo;
        ecf::le_numero_cupom_impressora_fiscal(coo);
        double total = 0;
        const int itens = 1 + cupom % 5;
        for (int i = 0; i < itens; ++i) {
            const ProdutoDia& p = kProdutosDia[(cupom + 3 * i) % 7];
            const double quantidade = 1 + ((cupom + i) % 4) * 0.5;
            const double preco = 1.99 + ((cupom * 7 + i * 3) % 40) * 0.37;
            const double desconto = (cupom + i) % 6 == 0 ? 0.5 : 0;
            ecf::vende_item_cupom_fiscal(p.codigo, QString(), QString::fromLatin1(p.descricao),
                                         QStringLiteral("UN"), QString::fromUtf8(p.tipo),
                                         QString::fromLatin1(p.cst), quantidade, preco, desconto,
                                         p.aliquota);
            total += std::round(quantidade * preco * 100) / 100 - desconto;
        }
        if (cupom == 6 || cupom == 23 || cupom == 34) {
            ecf::cancela_ultimo_item_cupom_fiscal();
        }
        if (cupom == 17 || cupom == 40) {
            ASSERT_TRUE(ecf::cancela_cupom_fiscal());
            continue;
        }
        ecf::inicia_fechamento_cupom_fiscal(0, 0);
        ASSERT_FALSE(erro_impressora_fiscal) << mensagens().join(QLatin1Char('\n')).toStdString();
        // Paid in cash, with change: the printer takes what it is given.
        ecf::efetua_forma_pagamento_cupom_fiscal(QStringLiteral("DINHEIRO"), 1,
                                                 std::ceil(total) + 10);
        ASSERT_FALSE(erro_impressora_fiscal) << mensagens().join(QLatin1Char('\n')).toStdString();
        ecf::termina_fechamento_cupom_fiscal({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_FALSE(erro_impressora_fiscal) << mensagens().join(QLatin1Char('\n')).toStdString();
        for (const ReciboDia& r : kRecibosDia) {
            if (r.depois_do_cupom == cupom) {
                recibo(r);
            }
        }
    }
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhasCaixa(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'CN'")),
              QStringList{QStringLiteral("5")});

    // What the journal shows, summed here: each coupon from its opening; items with their
    // quantity, price and discount as sent; the cancellations; the closings.
    struct ItemDia {
        QString totalizador;
        qint64 bruto, liquido;
        bool cancelado = false;
    };
    std::map<QString, qint64> por_totalizador, nao_fiscais;
    qint64 venda_bruta = 0, cancelamentos = 0;
    qint64 primeiro_coo = 0, ultimo_coo = 0, documentos = 0;
    std::vector<ItemDia> aberto;
    const auto bruto_item = [](const QString& quantidade, const QString& preco) {
        // thousandths × thousandths = millionths of a real, to cents half up
        return (inteiro_decimal(quantidade, 3) * inteiro_decimal(preco, 3) + 5000) / 10000;
    };
    for (const QJsonObject& linha : sim.diario()) {
        const QString f = linha.value(QStringLiteral("funcao")).toString();
        const QJsonArray a = linha.value(QStringLiteral("args")).toArray();
        if (linha.value(QStringLiteral("retorno")).toInt() != 1) {
            continue;
        }
        if (f == QLatin1String("Bematech_FI_AbreRecebimentoNaoFiscalMFD")) {
            ++documentos;
        } else if (f == QLatin1String("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD")) {
            nao_fiscais[a.at(0).toString()] += inteiro_decimal(a.at(1).toString(), 2);
        } else if (f == QLatin1String("Bematech_FI_AbreCupomMFD")) {
            aberto.clear();
            ++documentos;
        } else if (f == QLatin1String("Bematech_FI_NumeroCupom")) {
            const qint64 coo = linha.value(QStringLiteral("respostas"))
                                   .toArray()
                                   .at(0)
                                   .toString()
                                   .trimmed()
                                   .toLongLong();
            primeiro_coo = primeiro_coo ? primeiro_coo : coo;
            ultimo_coo = coo;
        } else if (f == QLatin1String("Bematech_FI_VendeItemDepartamento")) {
            const qint64 b = bruto_item(a.at(4).toString(), a.at(3).toString());
            aberto.push_back({totalizador_dia(a.at(2).toString()), b,
                              b - inteiro_decimal(a.at(6).toString(), 2)});
        } else if (f == QLatin1String("Bematech_FI_VendeItem")) {
            const qint64 b = bruto_item(a.at(4).toString(), a.at(6).toString());
            aberto.push_back({totalizador_dia(a.at(2).toString()), b,
                              b - inteiro_decimal(a.at(8).toString(), 2)});
        } else if (f == QLatin1String("Bematech_FI_CancelaItemAnterior")) {
            for (auto i = aberto.rbegin(); i != aberto.rend(); ++i) {
                if (!i->cancelado) {
                    i->cancelado = true;
                    break;
                }
            }
        } else if (f == QLatin1String("Bematech_FI_CancelaCupomMFD") ||
                   f == QLatin1String("Bematech_FI_TerminaFechamentoCupom")) {
            const bool cancelado = f.contains(QLatin1String("Cancela"));
            for (const ItemDia& i : aberto) {
                venda_bruta += i.bruto;
                if (i.cancelado || cancelado) {
                    cancelamentos += i.liquido;
                } else {
                    por_totalizador[i.totalizador] += i.liquido;
                }
            }
            aberto.clear();
        }
    }
    EXPECT_EQ(documentos, 52 + 5);

    const QJsonObject z = sim.reducao_z();
    const QJsonObject totalizadores = z.value(QStringLiteral("totalizadores")).toObject();
    for (const QString& t : QStringList{"T1800", "T1200", "T0700", "T2500", "S0500", "F1", "I1", "N1"}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(std::llround(totalizadores.value(t).toDouble() * 100), por_totalizador[t]);
    }
    // Every kind of item did reach the day: four ICMS rates, substitution, exemption, service.
    for (const QString& t : QStringList{"T1800", "T1200", "T0700", "T2500", "S0500", "F1", "I1"}) {
        EXPECT_GT(por_totalizador[t], 0) << t.toStdString();
    }
    EXPECT_GT(cancelamentos, 0);
    const QJsonObject recebido = z.value(QStringLiteral("nao_fiscais")).toObject();
    EXPECT_EQ(recebido.keys(), QStringList{QStringLiteral("01")});
    EXPECT_EQ(std::llround(recebido.value(QStringLiteral("01")).toDouble() * 100),
              nao_fiscais["01"]);
    EXPECT_EQ(std::llround(z.value(QStringLiteral("venda_bruta")).toDouble() * 100), venda_bruta);
    EXPECT_EQ(std::llround(z.value(QStringLiteral("cancelamentos")).toDouble() * 100),
              cancelamentos);
    EXPECT_EQ(std::llround((z.value(QStringLiteral("gt")).toDouble() - gt_antes) * 100),
              venda_bruta);
    // The day's COO run from the first coupon to the Reduction Z itself, one per document.
    EXPECT_EQ(z.value(QStringLiteral("coo_inicial")).toInteger(), primeiro_coo);
    EXPECT_EQ(z.value(QStringLiteral("coo_final")).toInteger(), ultimo_coo + 1);
    EXPECT_EQ(ultimo_coo - primeiro_coo + 1, documentos);
}

}  // namespace dia_ecf_teste
}  // namespace zx::test
