/*
 * Loads a purchase invoice with its lines into client datasets and writes their pending changes
 * back in one save. The constructor binds each dataset to its provider; abre opens the header and
 * abre_detalhes the line sets, and the window then edits the rows in memory. The save gives the
 * items the header's status, locks the products they touch and passes the datasets to
 * salva_alteracoes, header first. That order matters: the header's record handler leaves the
 * invoice number in numero_documento, and the line handlers copy it. A discard goes through
 * cancela_alteracoes, which also drops the copy of an imported XML.
 */
#include "purchasing/nota_fiscal_compra.h"

#include "common/geradores.h"
#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace zx {

namespace {

// The header with the names and descriptions it shows; none of the joined columns is written.
const char* const kCabecalhoNotaCompraSql =
    "SELECT N.*, "
    "F.NOME AS NOME_FORNECEDOR, F.CNPJ_CPF AS CNPJ_CPF_FORNECEDOR, F.IE_RG AS IE_RG_FORNECEDOR, "
    "F.FONE_01 AS FONE_01_FORNECEDOR, F.ENDERECO AS ENDERECO_FORNECEDOR, "
    "F.NUMERO_ENDERECO AS NUMERO_ENDERECO_FORNECEDOR, F.BAIRRO AS BAIRRO_FORNECEDOR, "
    "CF.NOME || ' - ' || CF.ESTADO AS CIDADE_FORNECEDOR, CF.ESTADO AS ESTADO_FORNECEDOR, "
    "EF.CODIGO_ESTADO_IBGE AS CODIGO_ESTADO_FORNECEDOR, "
    "D.NOME AS NOME_DESTINATARIO, D.CNPJ_CPF AS CNPJ_CPF_DESTINATARIO, D.IE_RG AS IE_RG_DESTINATARIO, "
    "CD.NOME || ' - ' || CD.ESTADO AS NOME_CIDADE_DESTINATARIO, CD.ESTADO AS ESTADO_DESTINATARIO, "
    "ED.CODIGO_ESTADO_IBGE AS CODIGO_ESTADO_DESTINATARIO, "
    "B.NOME AS NOME_FORNECEDOR_BNDES, "
    "NA.DESCRICAO AS DESCRICAO_NATUREZA_OPERACAO, T.NOME AS NOME_TRANSPORTADORA, "
    "CC.DESCRICAO AS DESCRICAO_CENTRO_CUSTO, PC.DESCRICAO AS DESCRICAO_PLANO_CONTAS, "
    "MD.DESCRICAO AS DESCRICAO_MODELO_DOCUMENTO, SD.DESCRICAO AS DESCRICAO_SITUACAO_DOCUMENTO, "
    "TI.DESCRICAO AS DESCRICAO_TRIBUTO_ICMS, MF.DESCRICAO AS DESCRICAO_MODALIDADE_FRETE, "
    "IP.DESCRICAO AS DESCRICAO_INDICADOR_PAGAMENTO, OB.DESCRICAO AS DESCRICAO_LANCAMENTO_FISCAL, "
    // The observation in one line of at most 100 characters.
    "CAST(SUBSTRING(REPLACE(REPLACE(REPLACE(OB.DESCRICAO, ASCII_CHAR(13) || ASCII_CHAR(10), ' '), "
    "ASCII_CHAR(13), ' '), ASCII_CHAR(10), ' ') FROM 1 FOR 100) AS VARCHAR(100)) AS DESC_LANCAMENTO_FISCAL "
    "FROM MOV_NOTA_FISCAL_COMPRA N "
    "LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR "
    "LEFT OUTER JOIN CAD_CIDADE CF ON CF.CADASTRO = F.CIDADE "
    "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO EF ON EF.ESTADO = CF.ESTADO "
    "LEFT OUTER JOIN CAD_PESSOA D ON D.CADASTRO = N.DESTINATARIO "
    "LEFT OUTER JOIN CAD_CIDADE CD ON CD.CADASTRO = N.CIDADE_DESTINATARIO "
    "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO ED ON ED.ESTADO = CD.ESTADO "
    "LEFT OUTER JOIN CAD_PESSOA B ON B.CADASTRO = N.FORNECEDOR_CARTAO_BNDES "
    "LEFT OUTER JOIN CAD_PESSOA T ON T.CADASTRO = N.TRANSPORTADORA "
    "LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON NA.EMPRESA = N.EMPRESA AND NA.CADASTRO = N.NATUREZA_OPERACAO "
    "LEFT OUTER JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = N.EMPRESA AND CC.CADASTRO = N.CENTRO_CUSTO "
    "LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = N.EMPRESA AND PC.CADASTRO = N.PLANO_CONTAS "
    "LEFT OUTER JOIN CAD_MODELO_DOCUMENTO_FISCAL MD ON MD.CADASTRO = N.MODELO_DOCUMENTO_FISCAL "
    "LEFT OUTER JOIN CAD_SITUACAO_DOCUMENTO_FISCAL SD ON SD.CADASTRO = N.SITUACAO_DOCUMENTO_FISCAL "
    "LEFT OUTER JOIN CAD_TRIBUTO_ICMS TI ON TI.CADASTRO = N.TRIBUTO_ICMS "
    "LEFT OUTER JOIN CAD_MODALIDADE_FRETE MF ON MF.CADASTRO = N.MODALIDADE_FRETE "
    "LEFT OUTER JOIN CAD_INDICADOR_FORMA_PAGAMENTO IP ON IP.CADASTRO = N.INDICADOR_FORMA_PAGAMENTO "
    "LEFT OUTER JOIN CAD_OBSERVACAO_FISCAL OB ON OB.EMPRESA = N.EMPRESA AND OB.CADASTRO = N.OBSERVACAO_LANCAMENTO_FISCAL "
    "WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO";

// Callers set the provider's parameters first; the close makes the following open run the query
// with them. Nothing pending is carried over here, so abre_pedido_compra collects its unsaved
// statuses before it calls this.
void reabreCompra(db::ClientDataSet& ds) {
    ds.close();
    ds.open();
}

// Discards in two steps: the row still being edited, then the posted changes waiting in the change
// log. A closed dataset is left alone, so cancela_alteracoes may pass cdspedido_compra even if
// abre_pedido_compra never ran.
void descartaCompra(db::ClientDataSet& ds) {
    if (!ds.active()) {
        return;
    }
    ds.cancel();
    if (ds.changeCount() > 0) {
        ds.cancelUpdates();
    }
}

}  // namespace

// Walks the change log instead of the rows, because a deleted line is no longer among the rows. A
// line changed from product 7 to product 9 gives 9 and then 7, as the stock of both is concerned.
// Duplicates are kept and nothing is sorted here.
std::vector<int> produtos_itens_alterados(db::ClientDataSet& itens) {
    std::vector<int> produtos;
    for (db::Record* r : itens.changeLog()) {
        // Each record is wrapped as a Modify whatever its own kind, so old and new product are
        // asked for in the same way; the null test drops a side that has no product.
        const db::DeltaRecord d(itens, *r, db::UpdateKind::Modify);
        for (const db::Value* v : {&d.newValue("PRODUTO"), &d.oldValue("PRODUTO")}) {
            if (!v->isNull()) {
                produtos.push_back(v->asInteger());
            }
        }
    }
    return produtos;
}

// The connection is kept by reference and must outlive this object. The datasets hold addresses of
// the member providers and the handlers capture this, so a copied object would still point into
// the first one; the header deletes copying for that reason to hold.
NotaFiscalCompra::NotaFiscalCompra(db::Connection& firebird)
    : MOV_NOTA_FISCAL_COMPRA(firebird, "MOV_NOTA_FISCAL_COMPRA"),
      MOV_IT_NOTA_FISCAL_COMPRA(firebird, "MOV_IT_NOTA_FISCAL_COMPRA"),
      MOV_IT_NOTA_COMPRA_REFERENCIADA(firebird, "MOV_IT_NOTA_COMPRA_REFERENCIADA"),
      MOV_IT_NOTA_COMPRA_LEGISLACAO(firebird, "MOV_IT_NOTA_COMPRA_LEGISLACAO"),
      MOV_RECEBIMENTO_MERCADORIA(firebird, "MOV_RECEBIMENTO_MERCADORIA"),
      MOV_PEDIDO_COMPRA(firebird, "MOV_PEDIDO_COMPRA"),
      CONHECIMENTO_FRETE_VINCULADO(firebird, "MOV_IT_NOTA_COMPRA_REFERENCIADA"),
      firebird_(firebird) {
    MOV_NOTA_FISCAL_COMPRA.setSql(kCabecalhoNotaCompraSql);
    cdsnota_fiscal_compra.setProvider(&MOV_NOTA_FISCAL_COMPRA);
    MOV_IT_NOTA_FISCAL_COMPRA.setSql(
        "SELECT I.* FROM MOV_IT_NOTA_FISCAL_COMPRA I WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ");
    cdsit_nota_fiscal_compra.setProvider(&MOV_IT_NOTA_FISCAL_COMPRA);
    MOV_IT_NOTA_COMPRA_REFERENCIADA.setSql(
        "SELECT I.* FROM MOV_IT_NOTA_COMPRA_REFERENCIADA I WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO "
        "ORDER BY I.SEQ");
    cdsit_nota_compra_referenciada.setProvider(&MOV_IT_NOTA_COMPRA_REFERENCIADA);
    MOV_IT_NOTA_COMPRA_LEGISLACAO.setSql(
        "SELECT I.* FROM MOV_IT_NOTA_COMPRA_LEGISLACAO I WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO "
        "ORDER BY I.SEQ");
    cdsit_nota_compra_legislacao.setProvider(&MOV_IT_NOTA_COMPRA_LEGISLACAO);
    // Just the key and STATUS are loaded, since the status is what an import changes in the
    // receipt.
    MOV_RECEBIMENTO_MERCADORIA.setSql(
        "SELECT EMPRESA, NUMERO, STATUS FROM MOV_RECEBIMENTO_MERCADORIA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    cdsrecebimento_mercadoria.setProvider(&MOV_RECEBIMENTO_MERCADORIA);
    // The order asked for and those whose change is still waiting for the save (",12,15,").
    MOV_PEDIDO_COMPRA.setSql(
        "SELECT EMPRESA, NUMERO, STATUS FROM MOV_PEDIDO_COMPRA WHERE EMPRESA = :EMPRESA "
        "AND (NUMERO = :NUMERO OR POSITION(',' || NUMERO || ',' IN CAST(:PENDENTES AS VARCHAR(4000))) > 0)");
    cdspedido_compra.setProvider(&MOV_PEDIDO_COMPRA);
    // Reads the references from the other side: R is a line that names this invoice, and C is the
    // invoice holding that line. C is the freight bill, which is why its FORNECEDOR is returned as
    // TRANSPORTADORA.
    CONHECIMENTO_FRETE_VINCULADO.setSql(
        "SELECT C.NUMERO, C.NUMERO_NOTA_FISCAL, C.EMISSAO, C.FORNECEDOR AS TRANSPORTADORA, "
        "P.NOME AS NOME_TRANSPORTADORA, C.TOTAL_NOTA AS TOTAL FROM MOV_IT_NOTA_COMPRA_REFERENCIADA R "
        "JOIN MOV_NOTA_FISCAL_COMPRA C ON C.EMPRESA = R.EMPRESA AND C.NUMERO = R.NUMERO "
        "LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = C.FORNECEDOR "
        "WHERE R.EMPRESA = :EMPRESA AND R.NUMERO_NOTA_FISCAL_COMPRA = :NUMERO ORDER BY R.SEQ");
    qryconhecimento_frete_vinculado.setProvider(&CONHECIMENTO_FRETE_VINCULADO);

    // qryconhecimento_frete_vinculado is left out here, in pendente and in the save, because it is
    // only read.
    for (db::ClientDataSet* ds : {&cdsnota_fiscal_compra, &cdsit_nota_fiscal_compra, &cdsit_nota_compra_referenciada,
                                  &cdsit_nota_compra_legislacao, &cdsrecebimento_mercadoria, &cdspedido_compra}) {
        registra_tratamento_erro(*ds);
    }
    // A new invoice takes its number from the generator only now, and its lines follow it.
    MOV_NOTA_FISCAL_COMPRA.beforeUpdateRecord = [this](db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind,
                                                       bool&) {
        // With modo_inclusao 1 the number on the row is replaced by the generator's. With 2 the
        // typed number stays, and the lines must already carry it, as their handler does not touch
        // them in that mode.
        if (kind == db::UpdateKind::Insert && modo_inclusao == 1) {
            const int numero = static_cast<int>(gera_proximo_codigo(p.connection(), QStringLiteral("MOV_NOTA_FISCAL_COMPRA")));
            delta.setNewValue("NUMERO", numero);
            numero_documento = numero;
        } else {
            numero_documento = delta.newValue("NUMERO").asInteger();
        }
        // Runs after the number is set, so the delta it reads already holds the final one.
        monta_historico_alteracoes(delta);
        grava_historico_sistema(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"), static_cast<int>(kind));
    };
    for (db::Provider* p : {&MOV_IT_NOTA_FISCAL_COMPRA, &MOV_IT_NOTA_COMPRA_REFERENCIADA, &MOV_IT_NOTA_COMPRA_LEGISLACAO}) {
        // Depends on the header having been applied before the lines. If the generator gives 501,
        // numero_documento is 501 and each line inserted with a new invoice is stored under 501,
        // whatever number it had in the window. Lines added to a stored invoice keep their own
        // NUMERO.
        p->beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            if (kind == db::UpdateKind::Insert && modo_inclusao == 1) {
                delta.setNewValue("NUMERO", numero_documento);
            }
        };
    }
}

// The header is opened first because its result decides the lines: if the company has no invoice
// with this number, the lines are opened under 0, so the three line sets still end up open.
void NotaFiscalCompra::abre(int numero) {
    cdsnota_fiscal_compra.close();
    MOV_NOTA_FISCAL_COMPRA.param("EMPRESA") = empresa_atual;
    MOV_NOTA_FISCAL_COMPRA.param("NUMERO") = numero;
    cdsnota_fiscal_compra.open();
    abre_detalhes(cdsnota_fiscal_compra.isEmpty() ? 0 : numero);
}

// Leaves the header as it is. Unlike abre_pedido_compra, it carries no pending change over the
// reopening.
void NotaFiscalCompra::abre_detalhes(int numero) {
    for (db::Provider* p : {&MOV_IT_NOTA_FISCAL_COMPRA, &MOV_IT_NOTA_COMPRA_REFERENCIADA, &MOV_IT_NOTA_COMPRA_LEGISLACAO}) {
        p->param("EMPRESA") = empresa_atual;
        p->param("NUMERO") = numero;
    }
    for (db::ClientDataSet* ds : {&cdsit_nota_fiscal_compra, &cdsit_nota_compra_referenciada, &cdsit_nota_compra_legislacao}) {
        reabreCompra(*ds);
    }
}

// Holds the receipt of one number at a time; another call replaces the row that was loaded.
void NotaFiscalCompra::abre_recebimento_mercadoria(int numero) {
    MOV_RECEBIMENTO_MERCADORIA.param("EMPRESA") = empresa_atual;
    MOV_RECEBIMENTO_MERCADORIA.param("NUMERO") = numero;
    reabreCompra(cdsrecebimento_mercadoria);
}

// Works in three steps: collect the unsaved statuses, run the query for the new order plus those,
// then set the statuses again. With order 12 changed and 15 asked for, the query returns both, 12
// gets its new status back and the cursor ends on 15.
void NotaFiscalCompra::abre_pedido_compra(int numero) {
    // Several orders may go into one invoice before it is saved: each keeps its new status.
    std::vector<std::pair<int, db::Value>> pendentes;
    // The list starts with a comma and each number adds one behind it, so the query matches whole
    // numbers: in ",12,15," it finds ",12," but not ",1,". With nothing pending the list stays ","
    // and matches no order.
    QString lista = QStringLiteral(",");
    db::ClientDataSet& p = cdspedido_compra;
    if (p.active()) {
        // A row still being edited is cancelled before the walk, so just posted statuses are
        // carried over.
        p.cancel();
        for (p.first(); !p.eof(); p.next()) {
            if (p.updateStatus() == db::UpdateStatus::Modified) {
                pendentes.emplace_back(p.fieldByName("NUMERO").asInteger(), p.fieldByName("STATUS").value());
                lista += QString::number(pendentes.back().first) + QLatin1Char(',');
            }
        }
    }
    MOV_PEDIDO_COMPRA.param("EMPRESA") = empresa_atual;
    MOV_PEDIDO_COMPRA.param("NUMERO") = numero;
    MOV_PEDIDO_COMPRA.param("PENDENTES") = lista;
    reabreCompra(p);
    // The reopened rows show the stored status. Setting it through edit and post puts the change
    // into the change log again, so that the next save writes it. An order that is no longer found
    // is skipped.
    for (const auto& [pedido, status] : pendentes) {
        if (p.locate("NUMERO", {db::Value(pedido)})) {
            p.edit();
            p.fieldByName("STATUS").setValue(status);
            p.post();
        }
    }
    // The loop above may have moved the cursor to another order.
    p.locate("NUMERO", {db::Value(numero)});
}

// A new invoice not yet posted can leave the dataset empty, so the Insert state also counts as
// having a row. Without a row the query runs for 0. The result is the freight document's own
// NUMERO_NOTA_FISCAL, not the key NUMERO of its record.
int NotaFiscalCompra::abre_conhecimento_frete_vinculado() {
    db::ClientDataSet& c = cdsnota_fiscal_compra;
    const bool linha = c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert);
    CONHECIMENTO_FRETE_VINCULADO.param("EMPRESA") = empresa_atual;
    CONHECIMENTO_FRETE_VINCULADO.param("NUMERO") = linha ? c.fieldByName("NUMERO").asInteger() : 0;
    reabreCompra(qryconhecimento_frete_vinculado);
    return qryconhecimento_frete_vinculado.isEmpty() ? 0
                                                     : qryconhecimento_frete_vinculado.fieldByName("NUMERO_NOTA_FISCAL").asInteger();
}

// A preview that reserves nothing: another workstation may take the same value before the save, so
// an invoice shown as 500 can be stored as 501.
int NotaFiscalCompra::proximo_numero() {
    return static_cast<int>(consulta_proximo_codigo(firebird_, QStringLiteral("MOV_NOTA_FISCAL_COMPRA")));
}

// A closed dataset counts as unchanged. cheque_emitido_aux is not looked at here, although the
// save does include it.
bool NotaFiscalCompra::pendente() const {
    for (const db::ClientDataSet* ds : {&cdsnota_fiscal_compra, &cdsit_nota_fiscal_compra, &cdsit_nota_compra_referenciada,
                                        &cdsit_nota_compra_legislacao, &cdsrecebimento_mercadoria, &cdspedido_compra}) {
        if (ds->active() && ds->changeCount() > 0) {
            return true;
        }
    }
    return false;
}

// To be called once the invoice is stored. The exchange clears the record first, so a second call
// does nothing and a later descarta_xml_importado cannot remove the stored invoice's copy. The
// source is deleted only if the copy exists on disk; otherwise the XML would be lost.
void NotaFiscalCompra::confirma_xml_importado() {
    const XmlImportado x = std::exchange(xml_importado_, XmlImportado{});
    if (x.apaga_origem && !x.origem.isEmpty() && QFileInfo::exists(x.copia)) {
        QFile::remove(x.origem);
    }
}

// A copy that was there before the import has copia_nova false and stays. The source file is not
// touched, so it can be imported again.
void NotaFiscalCompra::descarta_xml_importado() {
    const XmlImportado x = std::exchange(xml_importado_, XmlImportado{});
    if (x.copia_nova && !x.copia.isEmpty()) {
        QFile::remove(x.copia);
    }
}

// cheque_emitido_aux is not in the list: this class holds just a pointer to it, and its pending
// changes stay as they are.
void NotaFiscalCompra::cancela_alteracoes() {
    descarta_xml_importado();
    for (db::ClientDataSet* ds : {&cdspedido_compra, &cdsrecebimento_mercadoria, &cdsit_nota_fiscal_compra,
                                  &cdsit_nota_compra_referenciada, &cdsit_nota_compra_legislacao, &cdsnota_fiscal_compra}) {
        descartaCompra(*ds);
    }
}

// The save must call this before produtos_itens_alterados: the posts here bring further lines into
// the change log, and the products of those lines have to be locked too.
void NotaFiscalCompra::acompanha_status_itens() {
    db::ClientDataSet& c = cdsnota_fiscal_compra;
    if (!c.active() || c.isEmpty() || !cdsit_nota_fiscal_compra.active()) {
        return;
    }
    // Every item goes with the header's status, so that the invoice's first save as "Lançada"
    // moves stock and cost once, in the same transaction; the item rules are not run again.
    const QString status = c.fieldByName("STATUS").asString();
    db::ClientDataSet& itens = cdsit_nota_fiscal_compra;
    // Keeps copies of the four item events and puts them back in its destructor, so they return on
    // each way out of the method, also when a post or a deletion throws.
    struct Restaura {
        db::ClientDataSet& itens;
        std::function<void(db::ClientDataSet&)> antes, depois, antesExcluir, depoisExcluir;
        ~Restaura() {
            itens.beforePost = antes;
            itens.afterPost = depois;
            itens.beforeDelete = antesExcluir;
            itens.afterDelete = depoisExcluir;
        }
    } restaura{itens, itens.beforePost, itens.afterPost, itens.beforeDelete, itens.afterDelete};
    itens.beforePost = nullptr;
    itens.afterPost = nullptr;
    itens.beforeDelete = nullptr;
    itens.afterDelete = nullptr;
    // The loop has no step of its own: after a deletion the cursor already stands on the following
    // row, and a next() would skip it.
    for (itens.first(); !itens.eof();) {
        // A line appended and never filled (no product, no description) is no line of the invoice.
        if (itens.updateStatus() == db::UpdateStatus::Inserted && itens.fieldByName("PRODUTO").asInteger() <= 0 &&
            itens.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty()) {
            // A refused deletion leaves the count as it was. The row is then handled like the
            // others and the loop moves on; continuing without this check would visit the same row
            // forever.
            const int antes = itens.recordCount();
            itens.deleteRecord();
            if (itens.recordCount() < antes) {
                continue;
            }
        }
        // Lines that already match are not edited. Of ten lines with eight in the header's status,
        // two are posted and enter the change log.
        if (itens.fieldByName("STATUS").asString() != status) {
            itens.edit();
            itens.fieldByName("STATUS").setValue(status);
            itens.post();
        }
        itens.next();
    }
}

void NotaFiscalCompra::grava_nota_fiscal_compra() {
    // Cleared first, so that an early return counts as success and an earlier failure does not
    // linger.
    erro_gravacao = false;
    // The positions carry meaning: the hooks below test for 0 (header) and 1 (items), and the
    // header must precede the lines for the number to reach them. The last entry may be null.
    std::vector<db::ClientDataSet*> todos{&cdsnota_fiscal_compra,          &cdsit_nota_fiscal_compra,
                                          &cdsit_nota_compra_referenciada, &cdsit_nota_compra_legislacao,
                                          &cdsrecebimento_mercadoria,      &cdspedido_compra,
                                          cheque_emitido_aux};
    bool algum = false;
    for (db::ClientDataSet* ds : todos) {
        algum = algum || (ds && ds->active() && ds->changeCount() > 0);
    }
    // Decided before the items are given the header's status, so saving an unchanged invoice does
    // not touch its lines.
    if (!algum) {
        return;
    }
    acompanha_status_itens();
    // Two invoices of the same products, their lines in different orders, would each hold one
    // product and wait on the other's until the lock wait runs out: every product the lines
    // write is held first, the lowest code first.
    const std::vector<int> produtos = cdsit_nota_fiscal_compra.active()
                                          ? produtos_itens_alterados(cdsit_nota_fiscal_compra)
                                          : std::vector<int>{};
    EtapasGravacao etapas;
    etapas.antesAplicar = [this, &produtos](std::size_t i) {
        if (i == 0) {
            trava_produtos(firebird_, empresa_atual, produtos, &firebird_.defaultTransaction());
        }
        if (i == 1 && antes_aplicar_itens) {
            antes_aplicar_itens();
        }
    };
    // The callbacks are optional and tested first, since calling an empty std::function throws.
    etapas.depoisAplicar = [this](std::size_t i) {
        if (i == 1 && depois_aplicar_itens) {
            depois_aplicar_itens();
        }
    };
    // A free number typed here and stored by another workstation meanwhile is refused by the
    // key, and the user sees it at once; a product row another save holds (its stock, its
    // digest) is waited for and the save run again, quietly.
    RepeticaoGravacao repeticao;
    repeticao.chave_lida = false;
    erro_gravacao = !salva_alteracoes(firebird_, todos, repeticao, etapas);
}

}  // namespace zx
