// The invoice window's actions whose routines are written apart: the save's follow-up by kind
// and status, due dates, cancellation, the printouts, the coupon, the XML view, importing and
// duplicating. Until a routine is wired in here, its action tells the user it is not there
// and does nothing else.

#include "sales/umov_nota_fiscal_venda.h"

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "sales/acoes_nota_venda.h"
#include "sales/cupom_fiscal_documento.h"
#include "sales/devolucao_nota.h"
#include "sales/duplica_nota.h"
#include "sales/gerenciar_nfe.h"
#include "sales/itens_importados_nota.h"
#include "sales/referencias_nota.h"

#include <algorithm>

namespace zx {
namespace {

// The text passed in becomes the subject of the sentence, so callers give a capitalised phrase
// with its article, such as "O Cupom Fiscal da Nota Fiscal". It only shows the message; the caller
// has to return by itself.
void indisponivel(const QString& acao) {
    mostra_mensagem(acao + QStringLiteral(" ainda não está disponível nesta versão do sistema."));
}

}  // namespace

namespace cupom_nota {

QString aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Why the invoice cannot become a coupon; empty when it can.
QString recusa(const QString& status, const QString& entrada, const QString& modelo_referenciado) {
    // The pending and the issued status of each kind, the unprefixed pair standing for invoices
    // without an electronic prefix. The comparison is exact, so a new status or a change of
    // spelling has to be entered here as well.
    static const QStringList aceitos{QStringLiteral("NFE Pendente"),  QStringLiteral("NFE Gerada"),
                                     QStringLiteral("NFCE Pendente"), QStringLiteral("NFCE Gerada"),
                                     QStringLiteral("NFSE Pendente"), QStringLiteral("NFSE Gerada"),
                                     QStringLiteral("Pendente"),      QStringLiteral("Faturada")};
    // The entry and return refusals come before the status test, so such an invoice gets its own
    // reason even when its status would be accepted.
    if (entrada == QLatin1String("2")) {
        return QStringLiteral(
            "Nota Fiscal de Entrada. \rSomente é Possível Emitir Cupom Fiscal de Notas Fiscais de "
            "Venda.");
    }
    if (modelo_referenciado == QLatin1String("55")) {
        return QStringLiteral("Não é Possível Emitir Cupom Fiscal de Notas Fiscais de Devolução.");
    }
    if (aceitos.contains(status) && entrada == QLatin1String("1")) {
        return {};
    }
    // From here on the invoice is refused, and the message names the two statuses that fit its own
    // kind. "NFCE Cancelada" yields the prefix "NFCE " and so "NFCE Pendente" or "NFCE Gerada"; a
    // plain "Cancelada" matches no prefix and yields "Pendente" or "Faturada".
    QString prefixo;
    for (const char* p : {"NFCE", "NFSE", "NFE"}) {
        if (status.startsWith(QLatin1String(p))) {
            prefixo = QLatin1String(p) + QLatin1Char(' ');
            break;
        }
    }
    const QString a =
        prefixo.isEmpty() ? QStringLiteral("Pendente") : prefixo + QStringLiteral("Pendente");
    const QString b =
        prefixo.isEmpty() ? QStringLiteral("Faturada") : prefixo + QStringLiteral("Gerada");
    return QStringLiteral("Nota Fiscal com Status ") + aspas(status) + QStringLiteral(".\r") +
           QStringLiteral("Somente é Possível Emitir Cupom Fiscal de Notas Fiscais com Status ") +
           aspas(a) + QStringLiteral(" ou ") + aspas(b) + QLatin1Char('.');
}

// A column the dataset lacks reads as empty text instead of failing, which lets one routine read
// both the product and the service grid although their columns differ.
QString texto(db::ClientDataSet& ds, const char* coluna) {
    db::Field* f = ds.findField(coluna);
    return f ? f->asString() : QString();
}

// Same tolerance as texto for numbers: a missing column counts as 0.
double numero(db::ClientDataSet& ds, const char* coluna) {
    db::Field* f = ds.findField(coluna);
    return f ? f->asFloat() : 0.0;
}

// The lines of one grid as the receipt generator takes them.
void itens(db::ClientDataSet& ds, bool servico, double aliquota_iss,
           std::vector<ItemCupomDocumento>& saida) {
    // A grid that was not opened adds no lines, and whatever the output list already holds stays
    // there.
    if (!ds.active()) {
        return;
    }
    // Drops a line still being typed, so that only posted lines reach the coupon. The walk then
    // leaves the dataset's cursor at the end.
    ds.cancel();
    for (ds.first(); !ds.eof(); ds.next()) {
        ItemCupomDocumento i;
        i.codigo = ds.fieldByName(servico ? "SERVICO" : "PRODUTO").asInteger();
        // A row without a product or service code, such as a blank one, is left out of the coupon.
        if (i.codigo <= 0) {
            continue;
        }
        i.codigo_barra = texto(ds, "CODIGO_BARRA");
        i.descricao = texto(ds, servico ? "DESCRICAO_SERVICO" : "DESCRICAO_PRODUTO");
        i.referencia = texto(ds, "REFERENCIA");
        i.unidade = texto(ds, servico ? "UNIDADE_SERVICO" : "UNIDADE_PRODUTO");
        i.quantidade = numero(ds, "QUANTIDADE");
        i.valor_unitario = numero(ds, "VALOR");
        i.percentual_desconto = numero(ds, "PERCENTUAL_DESCONTO");
        // Service lines take the company's ISS rate in the field that holds the ICMS rate for
        // products, along with a fixed tax code and PIS/COFINS mark; product lines bring all three
        // from their own row.
        i.aliquota_icms = servico ? aliquota_iss : numero(ds, "ALIQUOTA_ICMS");
        i.tributo_icms = servico ? QStringLiteral("000") : texto(ds, "TRIBUTO_ICMS");
        i.pis_cofins = servico ? QStringLiteral("1") : texto(ds, "PIS_COFINS");
        i.tipo = servico ? QStringLiteral("Prestação de Serviço") : QStringLiteral("Produto");
        i.preco_custo = numero(ds, "PRECO_CUSTO");
        i.custo_medio = numero(ds, "CUSTO_MEDIO");
        i.indicador_calculo = texto(ds, "TIPO_INDICADOR_CALCULO");
        i.mercadoria_manufaturada = texto(ds, "TIPO_MERCADORIA_MANUFATURADA");
        saida.push_back(i);
    }
}

// The invoice already refers to that coupon.
bool referenciado(db::ClientDataSet& r, const CupomDocumento& c) {
    // With the referenced rows closed the answer is false, the same as for an invoice without
    // references.
    if (!r.active()) {
        return false;
    }
    for (r.first(); !r.eof(); r.next()) {
        // A coupon is identified by till, year and number together; the same number from another
        // till or year is a different coupon.
        if (r.fieldByName("CAIXA_ECF").asString() == c.caixa &&
            r.fieldByName("ANO_ECF").asInteger() == c.ano &&
            r.fieldByName("NUMERO_ECF").asInteger() == c.numero) {
            return true;
        }
    }
    return false;
}

}  // namespace cupom_nota

// A new object is built for each action, so it always carries the current record and kind. Its
// callbacks hold this window's pointer and must not be called after the window is gone.
AcoesNotaVenda Tfrmmov_nota_fiscal_venda::acoes_nota() {
    JanelaNotaVenda j;
    j.janela = this;
    // Only "NFC" and "NFS" have a model of their own; every other kind is handled as "NFe".
    j.modelo = tipo_.tipo_nota == QLatin1String("NFC")   ? QStringLiteral("NFCe")
               : tipo_.tipo_nota == QLatin1String("NFS") ? QStringLiteral("NFSe")
                                                         : QStringLiteral("NFe");
    j.foca = [this](const QString& controle) { focaCampo(controle); };
    j.rele = [this] { reLe(); };
    j.bloqueia = [this] { bloqueia_registro_nota_fiscal_venda(); };
    j.libera = [this] { registro().libera(); };
    j.libera_edicao = [this] { libera_edicao_campos(); };
    j.limpar = [this] { btnlimparClick(); };
    j.imprimir = [this] { btnimprimirClick(); };
    // A direct call would run the coupon even with its button disabled, so the button's state is
    // checked here first.
    j.cupom = [this] {
        if (campo(QStringLiteral("btncupom"))->isEnabled()) {
            btncupomClick();
        }
    };
    return AcoesNotaVenda(nota(), std::move(j));
}

void Tfrmmov_nota_fiscal_venda::gravacao_concluida() {
    acoes_nota().apos_gravacao();
}

void Tfrmmov_nota_fiscal_venda::btnvencimentoClick() {
    acoes_nota().btnvencimentoClick();
}

void Tfrmmov_nota_fiscal_venda::btncancelarClick() {
    acoes_nota().btncancelarClick();
}

// The invoice as stored becomes a coupon on the till's printer, then refers to it (model "2D"
// and the observation). The lock and a coupon the invoice already has are looked at before
// anything is printed: a second "Cupom" links the coupon there is.
void Tfrmmov_nota_fiscal_venda::btncupomClick() {
    NotaFiscalVenda& nf = nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    // Series and number go into the globals because the re-read below finds its invoice through
    // them. In state 1 the invoice has no number until it is saved, so the global number is left
    // as it was.
    serie_documento = n.fieldByName("SERIE").asString();
    if (estado_registro_nota() != 1) {
        numero_documento = n.fieldByName("NUMERO").asInteger();
    }
    // The checks and the coupon work on the invoice as read back here, not on values still being
    // typed.
    reLe();
    if (!(n.active() && n.fieldByName("NUMERO").asInteger() > 0)) {
        mostra_mensagem(
            QStringLiteral("Nota Fiscal de Venda não Informado ou Inexistente. Verifique..."));
        return;
    }
    // The referenced model is trimmed because it is compared exactly with "55", and padding blanks
    // would let a return through.
    const QString recusa = cupom_nota::recusa(
        n.fieldByName("STATUS").asString(), n.fieldByName("NOTA_FISCAL_ENTRADA").asString(),
        n.fieldByName("MODELO_NOTA_REFERENCIADA").asString().trimmed());
    if (!recusa.isEmpty()) {
        mostra_mensagem(recusa);
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Emitir um Cupom Fiscal ?"))) {
        return;
    }
    // The generator is a callable that stays empty until it is wired in; calling it empty would
    // fail, so this test has to stay ahead of the call.
    if (!emite_cupom_fiscal_documento) {
        indisponivel(QStringLiteral("O Cupom Fiscal da Nota Fiscal"));
        return;
    }
    // Another station holding the invoice refuses the coupon before it is printed.
    bloqueia_registro_nota_fiscal_venda();
    // The lock was taken only to find out whether it could be had. It is given up before printing
    // and taken again once there is a coupon to link.
    registro().libera();

    DocumentoCupom d;
    d.tipo_documento = QStringLiteral("NF");
    d.serie = n.fieldByName("SERIE").asString();
    d.numero = n.fieldByName("NUMERO").asInteger();
    d.cliente = n.fieldByName("CLIENTE").asInteger();
    d.valor_total = n.fieldByName("TOTAL_NOTA").asFloat();
    d.vendedor = n.fieldByName("VENDEDOR").asInteger();
    d.observacao = QStringLiteral("REF. NOTA FISCAL DE VENDA Nº ") + QString::number(d.numero);
    d.mostra_forma_pagamento = false;
    const double iss = dm->qryempresa.fieldByName("ALIQUOTA_ISS").asFloat();
    // Products go first and services after them into the same list, which is the order the
    // generator receives.
    cupom_nota::itens(nf.cdsit_nota_venda_produto, false, iss, d.itens);
    cupom_nota::itens(nf.cdsit_nota_venda_servico, true, iss, d.itens);
    // The coupon has one surcharge and one discount for the whole document. Freight 10, insurance
    // 2 and expenses 3 become a surcharge of 15; the invoice discount and VALOR_PRODUTOR are added
    // up in the same way.
    d.valor_acrescimo = n.fieldByName("VALOR_FRETE").asFloat() +
                        n.fieldByName("VALOR_SEGURO").asFloat() +
                        n.fieldByName("VALOR_DESPESA").asFloat();
    d.valor_desconto =
        n.fieldByName("VALOR_DESCONTO").asFloat() + n.fieldByName("VALOR_PRODUTOR").asFloat();
    // The generator hands the coupon's own number back in the document's globals; the window
    // reads its invoice through them.
    struct Documento {
        // Both globals are copied when the object is created and put back by its destructor, so
        // they return to the invoice even if the generator throws.
        QString serie = serie_documento;
        int numero = numero_documento;
        ~Documento() {
            serie_documento = serie;
            numero_documento = numero;
        }
    };
    CupomDocumento c;
    {
        // The inner block ends the guard's life right after the call, before anything below reads
        // the invoice again; the result is declared outside so that it survives the block.
        const Documento documento;
        c = emite_cupom_fiscal_documento(d);
    }
    // Nothing is linked when no coupon was issued, or when an existing one is already among the
    // references. A new coupon, or an existing one not yet referenced, goes on to be linked.
    if (!c.faturado ||
        (c.existente && cupom_nota::referenciado(nf.cdsit_nota_venda_referenciada, c))) {
        return;
    }

    restaura_tela(dm->Firebird, *this);
    bloqueia_registro_nota_fiscal_venda();
    registro().libera();
    libera_edicao_campos();
    n.edit();
    db::Statement st(
        dm->Firebird,
        "SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = QStringLiteral("2D");
    st.execute();
    // If model "2D" is not registered, the model field is set to null. The text read back further
    // down is then empty and no reference row is added, though the observation is still saved.
    const bool modelo = st.next();
    n.fieldByName("MODELO_NOTA_REFERENCIADA").setValue(modelo ? st.field(0) : db::Value());
    if (db::Field* f = n.findField("DESCRICAO_NOTA_REFERENCIADA")) {
        f->setValue(modelo ? st.field(1) : db::Value());
    }
    st.close();
    const QString referencia =
        QStringLiteral("REF. CUPOM FISCAL N. ") + QString::number(c.numero_cupom_fiscal);
    // The reference is added after the existing text: "Entrega urgente" becomes "Entrega urgente.
    // REF. CUPOM FISCAL N. 123". A blank observation is replaced, which avoids a leading ". ".
    const QString observacao = n.fieldByName("OBSERVACAO_EXTRA").asString();
    n.fieldByName("OBSERVACAO_EXTRA")
        .setAsString(observacao.trimmed().isEmpty()
                         ? referencia
                         : observacao + QStringLiteral(". ") + referencia);
    n.post();
    const QString m = n.fieldByName("MODELO_NOTA_REFERENCIADA").asString().trimmed();
    ajusta_colunas_nota_referenciada(tabela(GradeReferenciada), m);
    // The referenced rows take new lines only while the invoice is being edited.
    campo(QStringLiteral("btnalterar"))->setEnabled(false);
    campo(QStringLiteral("btngravar"))->setEnabled(permite_gravar_tela);
    if (!m.isEmpty()) {
        db::ClientDataSet& r = nf.cdsit_nota_venda_referenciada;
        // The new row takes the highest sequence plus one, not the row count, so gaps cannot cause
        // a duplicate: rows 1, 2 and 5 give 6, and an empty grid gives 1.
        int seq = 0;
        for (r.first(); !r.eof(); r.next()) {
            seq = std::max(seq, r.fieldByName("SEQ").asInteger());
        }
        r.append();
        // The row repeats the header's company, series and number, which tie it to this invoice.
        r.fieldByName("EMPRESA").setValue(n.fieldByName("EMPRESA").value());
        r.fieldByName("SERIE").setValue(n.fieldByName("SERIE").value());
        r.fieldByName("NUMERO").setValue(n.fieldByName("NUMERO").value());
        r.fieldByName("SEQ").setValue(seq + 1);
        r.fieldByName("CAIXA_ECF").setAsString(c.caixa);
        r.fieldByName("ANO_ECF").setValue(c.ano);
        r.fieldByName("NUMERO_ECF").setValue(c.numero);
        r.fieldByName("NUMERO_CUPOM_FISCAL").setValue(c.numero_cupom_fiscal);
        r.fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").setValue(c.numero_contador_cupom_fiscal);
        r.post();
    }
    campo(QStringLiteral("btnalterar"))->setEnabled(permite_gravar_tela);
    campo(QStringLiteral("btngravar"))->setEnabled(false);
    registro().libera();
    // The posts above changed only the datasets in memory; the header and its new reference row
    // are written together here. The re-read afterwards shows the invoice as stored.
    nf.grava_nota_fiscal_venda();
    bloqueia_edicao_campos();
    reLe();
}

// The stored XML in the program's browser window, from a file of the user's own temporary
// folder named by the key's digits (an invoice without XML shows an empty file).
void Tfrmmov_nota_fiscal_venda::btnvisualizar_xmlClick() {
    db::ClientDataSet& c = nota().cdsnota_fiscal_venda;
    // Without an open invoice the button does nothing and shows no message.
    if (!(registro().numero() > 0)) {
        return;
    }
    QString arquivo;
    // The call fills in the file name, which is needed both for the error message and for opening
    // the browser.
    if (!grava_xml_visualizacao(c.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString(),
                                c.fieldByName("ARQUIVO_XML_NFE").asString(), registro().numero(),
                                arquivo)) {
        mostra_mensagem(QStringLiteral("Impossível criar o arquivo ") + arquivo +
                        QStringLiteral(". Verifique..."));
        return;
    }
    abre_navegador(arquivo);
}

// Returning, importing and duplicating receive the window itself, since they fill its fields and
// grids, whereas the printing actions go through acoes_nota.
void Tfrmmov_nota_fiscal_venda::btndevolverClick() {
    devolve_nota_fiscal_venda(*this);
}

void Tfrmmov_nota_fiscal_venda::lblimportarClick() {
    importa_produtos_nota(*this);
}

void Tfrmmov_nota_fiscal_venda::lblduplicarClick() {
    duplica_nota(*this);
}

void Tfrmmov_nota_fiscal_venda::imprime_nota_faturada() {
    acoes_nota().imprime_nota_faturada();
}

bool Tfrmmov_nota_fiscal_venda::imprime_danfe() {
    return acoes_nota().imprime_danfe();
}

void Tfrmmov_nota_fiscal_venda::visualiza_danfe() {
    acoes_nota().visualiza_danfe();
}

}  // namespace zx
