// 2.2.1 to 2.2.3: barcodes checked, replaced and padded

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace zx::admin::suporte {

// Defined with the coupon repairs: the question and the range; the company's sold coupons of
// the range, items open.
std::optional<Periodo> confirma_periodo_reparo(Tfrmsuporte& janela, const QString& pergunta);
void percorre_cupons_fiscais(Tfrmsuporte& janela, const Periodo& periodo, const QString& texto,
                             const std::function<void()>& por_cupom);

namespace reparos_codigo_barra {

// The name is fixed, so each run replaces the report of the one before.
const QString kRelatorio = QStringLiteral("RELATORIO_CODIGO_BARRA_INVALIDO.TXT");

// Only reads the database: invalid codes are listed and counted in a text file, and correcting
// them is left to the user.
void verifica_codigo_barra_invalido(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja Verificar a Quantidade de Código de Barra Inválido ?"))) {
        return;
    }
    const QString arquivo = QDir(obtem_diretorio_programa()).filePath(kRelatorio);
    int invalidos = 0;
    {
        const QString traco(61, QLatin1Char('-'));
        const QString igual(61, QLatin1Char('='));
        QStringList linhas{traco,
                           completa_espacos_esquerda(QStringLiteral("PRODUTO"), 15) +
                               QStringLiteral("  CODIGO DE BARRA"),
                           traco};
        // The rows are counted beforehand because the bar needs its total before the reading
        // starts. Both queries use the same filter, so one step per row fills it.
        db::Statement conta(
            dm->Firebird,
            R"sql(SELECT COUNT(*) QUANTIDADE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA)sql");
        conta.param("EMPRESA") = empresa_atual;
        conta.execute();
        // COUNT(*) without GROUP BY returns exactly one row, even for a company without barcodes.
        conta.next();
        BarraReparo barra(conta.field(0).asInteger());
        conta.close();
        db::Statement st(dm->Firebird,
                         R"sql(SELECT PRODUTO, CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA
WHERE EMPRESA = :EMPRESA ORDER BY PRODUTO, SEQ)sql");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        while (st.next()) {
            const int produto = st.field(0).asInteger();
            const QString codigo = st.field(1).asString();
            bool numero = false;
            // toInt() ignores leading zeros, so "00042" counts as the code of product 42. A usual
            // 13-digit barcode is too large for an int: numero stays false and the check digit
            // decides.
            const int n = codigo.toInt(&numero);
            // The product's own code typed as its barcode is no barcode to check.
            const bool codigo_produto = numero && n >= 1 && n == produto;
            if (!codigo_produto && !valida_digito_codigo_barra(codigo)) {
                // The product is aligned to 15 characters to match the heading, and line breaks
                // inside a code are replaced so that each entry keeps to one line.
                linhas << completa_espacos_esquerda(QString::number(produto), 15) +
                              QStringLiteral("  ") + substitui_quebra_linha(codigo);
                ++invalidos;
            }
            barra.passo();
        }
        linhas << igual
               << QStringLiteral("T.O.T.A.L. ==>  %1 Código de Barra Inválido").arg(invalidos)
               << igual;
        // The old report is removed first, so none of its lines can remain in the new one.
        QFile::remove(arquivo);
        grava_texto_arquivo(linhas.join(QStringLiteral("\r\n")), arquivo);
    }
    mostra_mensagem(
        QStringLiteral(
            "Relatório dos Códigos de Barra Inválido Gerado com Sucesso...\n\nDiretório ==>  ") +
        QDir::toNativeSeparators(arquivo));
}

// The product's first barcode when its check digit is right, else empty.
QString codigo_barra_produto(Tfrmsuporte& janela, const db::Value& produto) {
    // Works on the window's shared cdsproduto and leaves it closed, so a caller cannot keep a
    // product open there across this call. The parameters are set while it is closed, and open()
    // then reads with them.
    db::ClientDataSet& cds = janela.cdsproduto;
    cds.close();
    janela.dspproduto.param("EMPRESA") = empresa_atual;
    janela.dspproduto.param("CADASTRO") = produto;
    cds.open();
    const QString codigo =
        cds.isEmpty() ? QString() : cds.fieldByName("CODIGO_BARRA").asString().trimmed();
    cds.close();
    // Empty covers three cases: product not found, blank barcode and wrong check digit. The caller
    // cannot tell them apart.
    return !codigo.isEmpty() && valida_digito_codigo_barra(codigo) ? codigo : QString();
}

// The current item, saved with its product's code (or reference) for a barcode, gets the
// product's real barcode; true when it changed.
bool troca_codigo_barra(Tfrmsuporte& janela, db::ClientDataSet& itens, bool zeros_esquerda) {
    // Changes only the current record of the dataset; the callers send it on with aplica_linha().
    const QString codigo = itens.fieldByName("CODIGO_BARRA").asString();
    const QString produto = itens.fieldByName("PRODUTO").asString();
    // With zeros_esquerda, product 42 is also recognised as "0000000000042". An item whose barcode
    // and reference are both empty matches too, and so receives the product's barcode.
    const bool salvo_como_produto =
        codigo == produto || codigo == itens.fieldByName("REFERENCIA").asString() ||
        (zeros_esquerda && codigo == completa_zeros_esquerda(produto, 13));
    if (!salvo_como_produto) {
        return false;
    }
    const QString novo = codigo_barra_produto(janela, itens.fieldByName("PRODUTO").value());
    // Equal when the product's code is itself its valid barcode, or when both are empty. Otherwise
    // novo is written even if empty, so the product's code does not stay behind as a barcode.
    if (novo == codigo) {
        return false;
    }
    itens.edit();
    itens.fieldByName("CODIGO_BARRA").setAsString(novo);
    itens.post();
    return true;
}

// Two passes over the same period: first the coupons, then the sales invoices. The coupons are
// already applied when the invoices begin.
void atualiza_codigo_barra_registros(Tfrmsuporte& janela) {
    const std::optional<Periodo> periodo = confirma_periodo_reparo(
        janela, QStringLiteral("Deseja Realmente Atualizar os Código de Barra nos Registros Salvos "
                               "com o Código do Produto ?"));
    if (!periodo) {
        return;
    }
    db::ClientDataSet& itens_cupom = janela.cdsit_cupom_fiscal;
    percorre_cupons_fiscais(
        janela, *periodo, QStringLiteral("Filtrando os Dados dos Cupons Fiscais. Aguarde..."), [&] {
            // percorre_cupons_fiscais() calls this once per coupon with its items open. The result
            // of troca_codigo_barra() is not needed, as the items are applied together after the
            // loop.
            for (itens_cupom.first(); !itens_cupom.eof(); itens_cupom.next()) {
                troca_codigo_barra(janela, itens_cupom, true);
            }
            aplica_linha({&itens_cupom});
        });

    db::ClientDataSet& notas = janela.cdsnota_fiscal_venda;
    db::ClientDataSet& itens_nota = janela.cdsit_nota_venda_produto;
    // Closed before the parameters change, so that open() reads the chosen period. Only invoices
    // of the series set in the company's record are covered.
    notas.close();
    janela.dspnota_fiscal_venda.param("EMPRESA") = empresa_atual;
    janela.dspnota_fiscal_venda.param("SERIE") =
        dm->qryempresa.fieldByName("SERIE_NOTA_FISCAL_VENDA").value();
    janela.dspnota_fiscal_venda.param("DATA_INICIAL") = periodo->inicial;
    janela.dspnota_fiscal_venda.param("DATA_FINAL") = periodo->final_;
    notas.open();
    // Goes to the end so that recordCount() below covers the whole period; the loop then returns
    // to the start with first().
    notas.last();
    {
        BarraReparo barra(notas.recordCount(),
                          QStringLiteral("Filtrando os Dados das NFs de Venda. Aguarde..."));
        for (notas.first(); !notas.eof(); notas.next()) {
            // The items are reopened for each invoice with its key, so the dataset holds one
            // invoice at a time.
            itens_nota.close();
            for (const char* chave : {"EMPRESA", "SERIE", "NUMERO"}) {
                janela.dspit_nota_venda_produto.param(chave) = notas.fieldByName(chave).value();
            }
            itens_nota.open();
            // Each item is its own unit here: one refused leaves the others of the invoice.
            for (itens_nota.first(); !itens_nota.eof(); itens_nota.next()) {
                // False leaves out the form padded to 13 digits, which is looked for in the
                // coupons only. Items that did not change are not sent.
                if (troca_codigo_barra(janela, itens_nota, false)) {
                    aplica_linha({&itens_nota});
                }
            }
            barra.passo();
        }
    }
    itens_nota.close();
    notas.close();
    mostra_mensagem(QStringLiteral("Atualização dos Códigos de Barra Concluído. Verifique..."));
}

// Only codes made of digits are padded: an empty or lettered code padded with zeros would
// become a barcode shared by every such product.
bool completa_codigo_barra(const QString& codigo) {
    // The test for empty is needed because all_of() is true for an empty range. The comparison
    // with '0' to '9' also keeps out digits of other scripts, which QChar::isDigit() would accept.
    // "789" passes; "78A" and a code of 13 digits do not.
    return !codigo.isEmpty() && codigo.size() < 13 &&
           std::all_of(codigo.begin(), codigo.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Covers the barcodes of every company, since the query has no filter by company; the key
// therefore carries EMPRESA along.
void arruma_codigo_barra_13_digitos(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja atualizar os códigos de barras com menos de 13 digitos?"))) {
        return;
    }
    {
        BarraReparo barra(0);
        TransacaoReparo transacao;
        // Keeps the key as database values, to be bound again unchanged, together with the code as
        // it was read.
        struct Codigo {
            db::Value empresa, produto, seq;
            QString codigo;
        };
        // The short codes are collected before the first UPDATE, and the statement is gone by
        // then, so the table is not rewritten while it is being read. The reading shares the
        // repair's transaction.
        std::vector<Codigo> curtos;
        {
            db::Statement st(
                dm->Firebird,
                R"sql(SELECT EMPRESA, PRODUTO, SEQ, CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA)sql",
                &transacao.transacao());
            st.execute();
            while (st.next()) {
                const QString codigo = st.field(3).asString();
                if (completa_codigo_barra(codigo)) {
                    curtos.push_back({st.field(0), st.field(1), st.field(2), codigo});
                }
            }
        }
        for (const Codigo& c : curtos) {
            transacao.protege(QStringLiteral("CAD_IT_PRODUTO_CODIGO_BARRA"),
                              {{QStringLiteral("EMPRESA"), c.empresa.asString()},
                               {QStringLiteral("PRODUTO"), c.produto.asString()},
                               {QStringLiteral("SEQ"), c.seq.asString()}});
            // "12345678" becomes "0000012345678". The row is found by its key and not by its code,
            // so equal codes in other rows are handled on their own.
            transacao.executa(
                R"sql(UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET CODIGO_BARRA = :CODIGO_BARRA
WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO AND SEQ = :SEQ)sql",
                {{"CODIGO_BARRA", db::Value(completa_zeros_esquerda(c.codigo, 13))},
                 {"EMPRESA", c.empresa},
                 {"PRODUTO", c.produto},
                 {"SEQ", c.seq}},
                QStringLiteral("Produto %1, código de barras %2")
                    .arg(c.produto.asString(), c.codigo));
        }
        // One commit for the whole list: a refused row throws past this line, and then none of the
        // codes is changed.
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Código de Barras atualizado com sucesso. Verifique."));
}

}  // namespace reparos_codigo_barra

// Called from outside the inner namespace, hence the qualified names. The repairs can be started
// only after this registration has run.
void registra_reparos_codigo_barra() {
    registra_reparo(QStringLiteral("N25VerificaCdigodeBarraInvlido1"),
                    reparos_codigo_barra::verifica_codigo_barra_invalido);
    registra_reparo(QStringLiteral("N28AtualizaCdigodeBarranosRegistrosSalvoscomoCdigodoProduto1"),
                    reparos_codigo_barra::atualiza_codigo_barra_registros);
    registra_reparo(QStringLiteral("N2811"), reparos_codigo_barra::arruma_codigo_barra_13_digitos);
}

}  // namespace zx::admin::suporte
