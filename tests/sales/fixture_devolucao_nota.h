/*
 * Builds the data for sales-return tests on top of the sale invoice fixture, writing rows straight
 * into the tables with SQL so that a test can start from an invoice in a chosen state. SetUp
 * stores master data and writes no invoice itself; a test adds invoices through the helpers, opens
 * one with abre, and saves through grava. The window takes its invoice from global variables, not
 * from arguments, so those globals are shared state that SetUp and TearDown reset around each
 * test. The row helpers, abre and digestosNota all fix company 1 and series 1, so an invoice is
 * told apart by its number alone.
 */
#pragma once
// The return tests' fixture: a company in SP with the return account and the sale and return
// natures, invoice 5 authorised, and the helpers writing invoices, lines and references.
#include "digestos_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDialog>

namespace zx::test {
namespace devolucao_nota {

// The invoice returned: company SP, model 55, series 1, number 5, issued in 2026.
const char* const kChave = "35261112345678000195550010000000051000000051";
// The same 44 digits as kChave, cut into 11 groups of four; a change to one must be made in the
// other. nota takes the bare form, referencia the spaced one.
const QString kChaveFormatada = QStringLiteral("3526 1112 3456 7800 0195 5500 1000 0000 0510 0000 0051");

class DevolucaoNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        // The base runs first because the last statement below only updates CAD_PESSOA 1, a row
        // this class never inserts.
        NotaVendaTest::SetUp();
        numero_documento = 0;
        texto_retorno.clear();
        // A global hook, so it outlives the test object; TearDown sets it back to null.
        mostra_senha_prevencao = executa_senha_prevencao;
        // The account 3.01 and the city 10 named here are the keys of rows inserted just below, so
        // they have to change together.
        empresa("UTILIZA_NFE = '2', PLANO_CONTAS_DEVOLUCAO_NFE = '3.01', CONTROLA_DEVOLUCAO_VENDA = '2', "
                "ENDERECO = 'RUA DA MATRIZ', NUMERO = '100', BAIRRO = 'CENTRO', CIDADE = 10");
        // Apart from code and descriptions, the two natures differ only in TIPO, DEVOLUCAO and
        // USA_NOTA_FISCAL_REFERENCIADA. Their tax columns are equal, so a tax difference between a
        // sale and its return does not come from this setup.
        const char* sql[] = {
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '3.01', 'DEVOLUCOES DE VENDA', 'Analítico', 'Despesa')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '3', 'DESPESAS', 'Sintético', 'Despesa')",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, TIPO, DEVOLUCAO, "
            "USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, "
            "TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, GERA_PARTILHA_ICMS, TRIBUTO_IPI, "
            "TRIBUTO_PIS, TRIBUTO_COFINS) VALUES (1, '5.102.01', 'VENDA', 'VENDA DE MERCADORIA', 'Saída', '1', '1', "
            "'1', '1', '2', '000', '2', '1', '1', '1', '53', '01', '01')",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, TIPO, DEVOLUCAO, "
            "USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, "
            "TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, GERA_PARTILHA_ICMS, TRIBUTO_IPI, "
            "TRIBUTO_PIS, TRIBUTO_COFINS) VALUES (1, '1.202.01', 'DEVOLUCAO DE VENDA', 'DEVOLUCAO', 'Entrada', '2', "
            "'2', '1', '1', '2', '000', '2', '1', '1', '1', '53', '01', '01')",
            "UPDATE CAD_PESSOA SET TIPO_CLIENTE = '2', ESTADO = 'SP', CIDADE = 10 WHERE CADASTRO = 1",
        };
        for (const char* s : sql) {
            executaTexto(s);
        }
        // Registers an empty modal dialog under this screen name, with the same object name so
        // that a test can find it. The dialog has both a Qt parent and a unique_ptr owner, so the
        // pointer must be released before pai is destroyed, or it would be deleted twice.
        registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"),
                       [](QWidget* pai) -> std::unique_ptr<QDialog> {
                           auto d = std::make_unique<QDialog>(pai);
                           d->setObjectName(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"));
                           d->setModal(true);
                           return d;
                       });
    }
    // Undoes SetUp in reverse: the screen and the globals go first, the base last. Registration
    // and globals live beyond the test, so anything left set would reach the next one.
    void TearDown() override {
        unregisterScreen(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"));
        mostra_senha_prevencao = nullptr;
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }

    // An NF-e of customer 1 (CLIENTE SP) with the status, purpose and key given.
    void nota(int numero, const char* status, const char* finalidade, const QString& chave, double frete = 0) {
        // QString::arg fills the lowest marker left, so the calls must follow the order of %1 to
        // %6. The four texts go in with one call, which keeps a percent sign inside one of them
        // from being taken for a marker. Only the exact purpose "Devolução" selects nature
        // 1.202.01; any other text gives 5.102.01. %5 has no quotes in the SQL because an empty
        // key becomes NULL, while a given key brings its own quotes and the "-nfe.xml" ending.
        executaTexto(QStringLiteral(
                         "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
                         "CLIENTE, NOME_CLIENTE, CNPJ_CPF_CLIENTE, ESTADO_CLIENTE, CIDADE_CLIENTE, NOME_CIDADE_CLIENTE, "
                         "ENDERECO_CLIENTE, STATUS, NOTA_FISCAL_ENTRADA, FINALIDADE_EMISSAO_NFE, NATUREZA_OPERACAO_01, "
                         "IDENTIFICACAO_ARQUIVO_XML_NFE, EMISSAO, VENDEDOR, NOME_VENDEDOR, OBSERVACAO_EXTRA, VALOR_FRETE) "
                         "VALUES (1, 1, %1, 'NF', '1', 1, 'CLIENTE SP', '529.982.247-25', 'SP', 10, 'CAMPINAS', "
                         "'RUA UM', '%2', '1', '%3', '%4', %5, '2026-11-20', 1, 'CLIENTE SP', 'PEDIDO DO CLIENTE 77', %6)")
                         .arg(numero)
                         .arg(QString::fromUtf8(status), QString::fromUtf8(finalidade),
                              QString::fromUtf8(finalidade) == QStringLiteral("Devolução") ? QStringLiteral("1.202.01")
                                                                                           : QStringLiteral("5.102.01"),
                              chave.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + chave + QStringLiteral("-nfe.xml'"))
                         .arg(frete)
                         .toStdString());
    }
    // A product line; `pedido` 0: not from a sales order.
    void linha(int numero, int seq, int produto, double quantidade, double valor, double frete = 0, double despesa = 0,
               double desconto = 0, int pedido = 0, int seq_pedido = 0) {
        // TOTAL is quantity times price alone: 4 at 25 stores 100, whatever freight, expense or
        // discount is passed. %3 occurs twice, so product 1 is also described as 'PRODUTO 1'. The
        // order number and its sequence are tested separately, and each becomes NULL when it is
        // not above zero.
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                               "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, CLASSIFICACAO_FISCAL, NATUREZA_OPERACAO, QUANTIDADE, "
                               "VALOR, TOTAL, TRIBUTO_ICMS, ALIQUOTA_ICMS, VALOR_FRETE_RATEADO, VALOR_DESPESA_RATEADO, "
                               "VALOR_DESCONTO_RATEADO, NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO) VALUES "
                               "(1, 1, %1, %2, %3, 'PRODUTO %3', 'UN', '61091000', '5.102.01', %4, %5, %6, '000', 18, "
                               "%7, %8, %9, %10, %11)")
                    .arg(numero)
                    .arg(seq)
                    .arg(produto)
                    .arg(quantidade)
                    .arg(valor)
                    .arg(quantidade * valor)
                    .arg(frete)
                    .arg(despesa)
                    .arg(desconto)
                    .arg(pedido > 0 ? QString::number(pedido) : QStringLiteral("NULL"))
                    .arg(seq_pedido > 0 ? QString::number(seq_pedido) : QStringLiteral("NULL"))
                    .toStdString());
    }
    // A referenced NF-e of a stored invoice (the key in its 11 groups).
    void referencia(int numero, int seq, const QString& chave, int numero_referenciado) {
        // `numero` is the invoice that holds the reference and `numero_referenciado` the one it
        // points to, so a return 6 of invoice 5 passes 6 first and 5 last.
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, "
                               "IDENTIFICACAO_ARQUIVO_XML, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) VALUES "
                               "(1, 1, %1, %2, '%3', 1, %4)")
                    .arg(numero)
                    .arg(seq)
                    .arg(chave)
                    .arg(numero_referenciado)
                    .toStdString());
    }
    // Invoice 5, authorised: 4 shirts at 25.00 and 2 beers at 5.00, with their shares.
    void notaAutorizada() {
        // The header freight of 15 is the sum of the line shares, 10 + 5, and must be kept so when
        // a line changes. The goods come to 100 + 10 = 110, expenses to 2 + 1 = 3 and discount to
        // 4 + 0 = 4. Both lines come from order 7, items 1 and 2.
        nota(5, "NFE Autorizada", "Normal", QString::fromLatin1(kChave), 15);
        linha(5, 1, 1, 4, 25, 10, 2, 4, 7, 1);
        linha(5, 2, 3, 2, 5, 5, 1, 0, 7, 2);
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre(int numero) {
        // The constructor receives no invoice number, so the globals have to be set before the
        // window is built. The caller owns the window, which is destroyed with the returned
        // pointer.
        modelo_documento_fiscal = QStringLiteral("NFe");
        numero_documento = numero;
        serie_documento = QStringLiteral("1");
        auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        // Makes this the application's active window without waiting for the platform to activate
        // it.
        QApplication::setActiveWindow(j.get());
        mensagens();
        return j;
    }
    // Gives the first entry of the result, or an empty string when there is none, so an empty
    // answer does not prove that the row exists.
    QString coluna(const QString& sql) { return linhas(sql).value(0); }
    // The entries of an invoice's header and of its product lines `seqs`.
    static std::vector<RegistroHash> digestosNota(int numero, std::initializer_list<int> seqs = {}) {
        // The header entry comes first, then one per sequence in the order given: digestosNota(5,
        // {1, 2}) returns three entries, and without sequences only the header's. The key fields
        // must match what nota and linha store.
        const QString um = QStringLiteral("1");
        std::vector<RegistroHash> r{registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                                                  {{QStringLiteral("EMPRESA"), um},
                                                   {QStringLiteral("SERIE"), um},
                                                   {QStringLiteral("NUMERO"), QString::number(numero)}})};
        for (int seq : seqs) {
            r.push_back(registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                                      {{QStringLiteral("EMPRESA"), um},
                                       {QStringLiteral("SERIE"), um},
                                       {QStringLiteral("NUMERO"), QString::number(numero)},
                                       {QStringLiteral("SEQ"), QString::number(seq)}}));
        }
        return r;
    }
    // What the save's checks ask of a return header, written on it (left in edit).
    static void cabecalhoGravavel(db::ClientDataSet& n) {
        // edit() is called only from Browse, so a dataset already being inserted or edited keeps
        // its pending values.
        if (n.state() == db::ClientDataSet::State::Browse) {
            n.edit();
        }
        // These six fields are overwritten whatever they held. Both dates are the current day,
        // unlike the fixed issue date that nota writes, so expected values must not assume a set
        // date.
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, db::Value>>{
                 {"EMISSAO", db::Value(QDate::currentDate())}, {"DATA_SAIDA", db::Value(QDate::currentDate())},
                 {"MODALIDADE_FRETE", db::Value(0)}, {"INSTRUCAO_COBRANCA", db::Value(1)},
                 {"INDICADOR_FORMA_PAGAMENTO", db::Value(0)}, {"CENTRO_CUSTO", db::Value(1)}}) {
            n.fieldByName(c).setValue(v);
        }
    }
    // That header, then the invoice's own save.
    static void grava(NotaFiscalVenda& nf) {
        // The header is still in edit after this call, and post() must store it in the dataset
        // before the invoice's save runs. Edits a test left pending on the header are posted too,
        // but a different value in one of the six fields would be lost; such a test has to do
        // these steps itself.
        cabecalhoGravavel(nf.cdsnota_fiscal_venda);
        nf.cdsnota_fiscal_venda.post();
        nf.grava_nota_fiscal_venda();
    }
};

}  // namespace devolucao_nota
}  // namespace zx::test
