// The row digests a sales invoice's save writes for the sales orders its lines came from: the
// order and each order line named by a line get a digest of their new values; an order line
// changed outside the program keeps its invalid mark; a line without an order line names the
// order alone.
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"

namespace zx::test {
namespace hash_nota_pedidos {

using V = std::vector<std::pair<const char*, db::Value>>;

class HashNotaPedidosTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
        for (int pedido : {7, 8}) {
            executa("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO) "
                    "VALUES (1, " + std::to_string(pedido) + ", 'Aprovado', '2026-11-01', 'X')");
            for (int seq : {1, 2}) {
                executa("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                        "QUANTIDADE_FATURADA, VALOR, TOTAL, STATUS, DATA_INCLUSAO) VALUES (1, " +
                        std::to_string(pedido) + ", " + std::to_string(seq) +
                        ", 1, 5, 0, 10, 50, 'Aprovado', '2026-11-01')");
            }
        }
        // Rows the program wrote carry the digest of their values.
        registros_hash = todas();
        grava_hash_registros(dm->Firebird);
        if (dm->Firebird.defaultTransaction().active()) {
            dm->Firebird.defaultTransaction().commit();
        }
        registros_hash.clear();
    }
    static std::vector<RegistroHash> todas() {
        std::vector<RegistroHash> l;
        for (int pedido : {7, 8}) {
            l.push_back(registro_hash(QStringLiteral("MOV_PEDIDO_VENDA"),
                                      {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                       {QStringLiteral("NUMERO"), QString::number(pedido)}}));
            for (int seq : {1, 2}) {
                l.push_back(registro_hash(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                                          {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                           {QStringLiteral("NUMERO"), QString::number(pedido)},
                                           {QStringLiteral("SEQ"), QString::number(seq)}}));
            }
        }
        return l;
    }
    void TearDown() override {
        nf.reset();
        NotaVendaTest::TearDown();
    }
    void nova() {
        nf->abre(0, 0);
        nf->estado_registro_nota = 1;
        auto& n = nf->cdsnota_fiscal_venda;
        n.append();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", 1}, {"TIPO_NOTA", "NF"},
                             {"COMUNICADO_ENVIO_NFE_POR_EMAIL", "1"}, {"STATUS", "NFE Pendente"},
                             {"FINALIDADE_EMISSAO_NFE", "Normal"}, {"CLIENTE", 1}, {"ESTADO_CLIENTE", "SP"},
                             {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}}) {
            n.fieldByName(c).setValue(v);
        }
        n.post();
    }
    void linha(int pedido, int seq_pedido) {
        auto& it = nf->cdsit_nota_venda_produto;
        it.append();
        const db::Value seq = it.aggregateByName("SEQUENCIA").value();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1},
                             {"NUMERO", nf->cdsnota_fiscal_venda.fieldByName("NUMERO").value()},
                             {"SEQ", seq.isNull() ? 1 : seq.asInteger() + 1}, {"DESCRICAO_PRODUTO", "ITEM"},
                             {"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0},
                             {"VALOR", 10.0}, {"ALIQUOTA_ICMS", 18.0},
                             {"NUMERO_PEDIDO_IMPORTADO", pedido}}) {
            it.fieldByName(c).setValue(v);
        }
        if (seq_pedido > 0) {
            it.fieldByName("SEQ_PEDIDO_IMPORTADO").setValue(seq_pedido);
        }
        it.post();
    }
    // Each order and order line: "<order>|<line or ->|" followed by "valido" when its stored
    // digest is that of its values, "invalido" when it holds the broken mark, "outro" otherwise.
    QStringList estados() {
        registros_hash = todas();
        verifica_hash_registros(dm->Firebird);
        QStringList l;
        for (const RegistroHash& r : registros_hash) {
            const bool linha = r[1] == QLatin1String("MOV_IT_PEDIDO_VENDA");
            const QString chave = r[6] + QLatin1Char('|') + (linha ? r[8] : QStringLiteral("-"));
            const QString sql = QStringLiteral("SELECT HASH_MD5 FROM %1 WHERE EMPRESA = 1 AND NUMERO = %2%3")
                                    .arg(r[1], r[6], linha ? QStringLiteral(" AND SEQ = ") + r[8] : QString());
            const QString gravado = linhas(sql).value(0);
            l << chave + QLatin1Char('|') +
                     (gravado == QLatin1String("0") ? QStringLiteral("invalido")
                      : r[0] == QLatin1String("S") ? QStringLiteral("valido")
                                                   : QStringLiteral("outro"));
        }
        registros_hash.clear();
        return l;
    }
    std::unique_ptr<NotaFiscalVenda> nf;
};

TEST_F(HashNotaPedidosTest, TheOrdersAndOrderLinesALineNamesGetTheirDigestsAtTheSave) {
    const QStringList validos{"7|-|valido", "7|1|valido", "7|2|valido",
                              "8|-|valido", "8|1|valido", "8|2|valido"};
    ASSERT_EQ(estados(), validos);
    nova();
    linha(7, 1);
    linha(7, 1);  // the same order line twice: listed twice, digested once more
    linha(7, 2);
    linha(8, 0);  // the order without an order line
    nf->grava_nota_fiscal_venda();
    ASSERT_FALSE(nf->erro_gravacao);
    // Whatever the save's triggers changed in them, every row it named holds its values' digest.
    EXPECT_EQ(estados(), validos);

    // An order line altered outside the program keeps its invalid mark through the next save;
    // the others get the digest of their values again.
    executa("UPDATE MOV_IT_PEDIDO_VENDA SET VALOR = 1 WHERE NUMERO = 7 AND SEQ = 2");
    const int numero = numero_documento;
    nf->estado_registro_nota = 0;
    nf->abre(1, numero);
    nf->cdsnota_fiscal_venda.edit();
    nf->cdsnota_fiscal_venda.fieldByName("VALOR_FRETE").setValue(1.0);
    nf->cdsnota_fiscal_venda.post();
    nf->grava_nota_fiscal_venda();
    ASSERT_FALSE(nf->erro_gravacao);
    EXPECT_EQ(estados(), (QStringList{"7|-|valido", "7|1|valido", "7|2|invalido",
                                      "8|-|valido", "8|1|valido", "8|2|valido"}));
}

}  // namespace hash_nota_pedidos
}  // namespace zx::test
