#include "sales/retorno_industrializacao.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/cabecalho_nota.h"
#include "sales/devolucao_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/referencias_nota.h"
#include "sales/rotinas_venda.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace zx {
namespace retorno_industrializacao {

// What was produced and what goes back as it came.
const QString kCfopProduzida = QStringLiteral("5.902.01");
const QString kCfopNaoProduzida = QStringLiteral("5.903.01");

void editaCabecalho(db::ClientDataSet& n) {
    if (n.state() == db::ClientDataSet::State::Browse) {
        n.edit();
    }
}

int proximaSequencia(db::ClientDataSet& itens) {
    int proxima = 1;
    db::ClientDataSet c;
    c.cloneCursor(itens);
    for (c.first(); !c.eof(); c.next()) {
        proxima = std::max(proxima, c.fieldByName("SEQ").asInteger() + 1);
    }
    return proxima;
}

// The line from the selection row: the product placed as if typed, then the row's own data.
void adiciona_item_retorno_industrializacao(NotaFiscalVenda& nf, db::ClientDataSet& s) {
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    it.fieldByName("NUMERO_RET_INDUSTRIALIZACAO").setValue(s.fieldByName("NUMERO").value());
    it.fieldByName("PRODUTO").setText(s.fieldByName("PRODUTO").asString());
    it.fieldByName("CODIGO_BARRA").setValue(s.fieldByName("CODIGO_BARRA").value());
    it.fieldByName("DESCRICAO_PRODUTO").setValue(s.fieldByName("DESCRICAO_PRODUTO").value());
    it.fieldByName("REFERENCIA").setValue(s.fieldByName("REFERENCIA_PRODUTO").value());
    it.fieldByName("UNIDADE_PRODUTO").setValue(s.fieldByName("UNIDADE_PRODUTO").value());
    it.fieldByName("CLASSIFICACAO_FISCAL").setValue(s.fieldByName("CLASSIFICACAO_FISCAL").value());
}

// The quantity to 4 places and the discount it earns; the line's computations follow at its post.
void aplica_quantidade_item(NotaFiscalVenda& nf, double quantidade) {
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    const double q = arredonda_valor(quantidade, 4);
    it.fieldByName("QUANTIDADE").setValue(q);
    it.fieldByName("PERCENTUAL_DESCONTO")
        .setValue(arredonda_valor(obtem_percentual_desconto_quantidade(it.fieldByName("PRODUTO").asInteger(), q), 4));
}

void adiciona_linha(NotaFiscalVenda& nf, db::ClientDataSet& s, const QString& cfop, double quantidade) {
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    const int seq = proximaSequencia(it);
    it.append();
    it.fieldByName("SEQ").setValue(seq);
    // As a fresh line of the grid starts.
    if (db::Field* f = it.findField("CONVERSAO"); f && f->isNull()) {
        f->setValue(1.0);
    }
    it.fieldByName("NATUREZA_OPERACAO").setValue(nf.cdsnota_fiscal_venda.fieldByName("NATUREZA_OPERACAO_01").value());
    adiciona_item_retorno_industrializacao(nf, s);
    it.fieldByName("NATUREZA_OPERACAO").setValue(cfop);
    aplica_quantidade_item(nf, quantidade);
    it.post();
}

void referencia_chave(Tfrmmov_nota_fiscal_venda& janela, const QString& chave) {
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    editaCabecalho(n);
    if (CabecalhoNota* c = CabecalhoNota::da(&janela)) {
        c->referencias().aplicaModelo(db::Value(QStringLiteral("55")));
    } else {
        n.fieldByName("MODELO_NOTA_REFERENCIADA").setText(QStringLiteral("55"));
    }
    editaCabecalho(n);
    n.post();
    const QString formatada = formata_chave_acesso(chave);
    db::ClientDataSet& r = nf.cdsit_nota_venda_referenciada;
    {
        db::ClientDataSet c;
        c.cloneCursor(r);
        for (c.first(); !c.eof(); c.next()) {
            if (c.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString() == formatada) {
                return;
            }
        }
    }
    r.append();
    r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setValue(formatada);
    r.post();
}

}  // namespace retorno_industrializacao

void importa_retorno_industrializacao(Tfrmmov_nota_fiscal_venda& janela) {
    using namespace retorno_industrializacao;
    NotaFiscalVenda& nf = janela.nota();
    const std::shared_ptr<db::ClientDataSet> selecao = cds_importacao;
    inicia_barra_progresso(0, QStringLiteral("Importando retorno de industrialização!"), true);
    struct Encerra {
        NotaFiscalVenda& nf;
        ~Encerra() {
            if (nf.cdsit_nota_venda_produto.state() == db::ClientDataSet::State::Browse) {
                nf.cdsit_nota_venda_produto.first();
            }
            cds_importacao.reset();
            finaliza_barra_progresso();
        }
    } encerra{nf};
    if (!selecao) {
        return;
    }
    db::ClientDataSet& s = *selecao;
    for (s.first(); !s.eof(); s.next()) {
        if (s.fieldByName("REGISTRO_SELECIONADO").asString() != QLatin1String("2")) {
            continue;
        }
        const double produzida = s.fieldByName("QUANTIDADE_PRODUZIDA").asFloat();
        const double nao_produzida = s.fieldByName("QUANTIDADE_NAO_PRODUZIDA").asFloat();
        if (!(produzida + nao_produzida > 0)) {
            continue;
        }
        if (produzida > 0) {
            adiciona_linha(nf, s, kCfopProduzida, produzida);
        }
        if (nao_produzida > 0) {
            adiciona_linha(nf, s, kCfopNaoProduzida, nao_produzida);
        }
        const QString chave = s.fieldByName("CHAVE_ACESSO").asString().trimmed();
        if (!chave.isEmpty()) {
            referencia_chave(janela, chave);
        }
    }
}

void importa_retorno_industrializacao_nota(Tfrmmov_nota_fiscal_venda& janela) {
    NotaFiscalVenda& nf = janela.nota();
    QStringList retornos;
    {
        db::ClientDataSet c;
        c.cloneCursor(nf.cdsit_nota_venda_produto);
        for (c.first(); !c.eof(); c.next()) {
            const QString r = c.fieldByName("NUMERO_RET_INDUSTRIALIZACAO").asString().trimmed();
            if (!r.isEmpty()) {
                retornos << r;
            }
        }
    }
    texto_retorno = retornos.join(QLatin1Char(','));
    cliente_selecionado = nf.cdsnota_fiscal_venda.fieldByName("CLIENTE").asInteger();
    cds_importacao.reset();
    abre_tela_ou_avisa(QStringLiteral("frmmov_retorno_industrializacao_faturamento"),
                       QStringLiteral("Retorno de Industrialização - Faturamento"), &janela);
    titulo_tela_atual = janela.windowTitle();
    if (texto_retorno == QLatin1String("Sim") && cds_importacao) {
        importa_retorno_industrializacao(janela);
    }
    cds_importacao.reset();
}

}  // namespace zx
