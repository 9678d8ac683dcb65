/*
 * Fills the invoice window with a copy of the invoice it is showing, and blinks two of the
 * window's labels on a timer. The copy reads the model again from the database by company, series
 * and number, using the window's own provider queries, and writes field by field into the window's
 * datasets. The header goes first and is posted through the window's save button handler; product,
 * service and referenced document lines follow. Sets of excluded field names keep out what must
 * not pass to the new invoice.
 */
#include "sales/duplica_nota.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/referencias_nota.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QLabel>
#include <QTimer>

#include <set>
#include <string>

namespace zx {
namespace {

// What belongs to the model invoice alone: its number, its life at the authority and the
// carrier, its returns and the texts the save writes again.
const std::set<std::string> kForaCabecalhoDuplicado{
    "SERIE", "NUMERO", "NSU_NOTA_FISCAL", "STATUS", "IDENTIFICACAO_ARQUIVO_XML_NFE", "ARQUIVO_XML_NFE",
    "PROTOCOLO_ENVIO_NFE", "NUMERO_RECIBO_NFE", "PROTOCOLO_CANCELAMENTO_NFE", "PROTOCOLO_INUTILIZACAO_NFE",
    "MOTIVO_CANCELAMENTO", "SITUACAO_DOCUMENTO_FISCAL", "COMUNICADO_ENVIO_NFE_POR_EMAIL", "ENTREGUE_TRANSPORTADORA",
    "DATA_ENTREGUE_TRANSPORTADORA", "INFORMADO_EMISSAO_NFE", "DATA_INFORMADO_EMISSAO_NFE", "DEVOLUCAO_RECEBIDA",
    "DATA_RECTO_DEVOLUCAO", "GNRE_GERADA", "ENTREGUE_CLIENTE", "DATA_ENTREGUE_CLIENTE", "DEVOLVIDO",
    "RETORNO_PRODUTO_ASSISTENCIA", "RETORNO_PRODUTO_COM_DEFEITO", "DESC_LEGISLACAO", "TIPO_IE_DESCRICAO"};
// Saving the copy must not touch the model's sales orders.
const std::set<std::string> kForaProdutoDuplicado{"SERIE", "NUMERO", "NUMERO_PEDIDO_IMPORTADO", "SEQ_PEDIDO_IMPORTADO"};
// Used for service and referenced document lines, which have no sales order fields in the
// exclusion list, unlike product lines.
const std::set<std::string> kForaLinhaDuplicada{"SERIE", "NUMERO"};

// Every data field up to the last one, except those listed, from the model's column of the
// same name when it holds a non-empty text; `cada` runs before each model row is copied.
void copiaModeloDuplicado(const std::string& sql, int serie, int numero, db::ClientDataSet& destino,
           const std::set<std::string>& fora, const std::function<void()>& cada,
           const std::function<void()>& depois) {
    db::Statement st(dm->Firebird, sql, dm->Firebird.openTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.execute();
    // Stays -1 when the dataset has no data field; the copy loop then does nothing, though both
    // callbacks still run for each row.
    int ultimo = -1;
    for (int i = 0; i < destino.fieldCount(); ++i) {
        if (destino.field(i).fieldKind() == db::FieldKind::Data) {
            ultimo = i;
        }
    }
    while (st.next()) {
        cada();
        for (int i = 0; i <= ultimo; ++i) {
            db::Field& f = destino.field(i);
            if (f.fieldKind() != db::FieldKind::Data || fora.count(f.fieldName()) > 0) {
                continue;
            }
            // Fields are matched by name, so a dataset field that the query does not return is
            // skipped and the column order of the query does not matter.
            const int coluna = st.fieldIndex(f.fieldName());
            if (coluna < 0) {
                continue;
            }
            const db::Value& v = st.field(coluna);
            // A null or empty column is not written, so the new record keeps whatever value it
            // already had in that field.
            if (!v.isNull() && !v.asString().isEmpty()) {
                f.setValue(v);
            }
        }
        depois();
    }
    st.close();
}

}  // namespace

// Does nothing unless the edit button exists and is enabled, and the user confirms.
void duplica_nota(Tfrmmov_nota_fiscal_venda& janela) {
    QWidget* alterar = janela.campo(QStringLiteral("btnalterar"));
    if (!alterar || !alterar->isEnabled()) {
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Duplicar o Registro Selecionado?"))) {
        return;
    }
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& cab = nf.cdsnota_fiscal_venda;
    // The key must be read before the window is cleared, since afterwards the header no longer
    // identifies the model.
    const int serie = cab.fieldByName("SERIE").asInteger();
    const int numero = cab.fieldByName("NUMERO").asInteger();
    janela.btnlimparClick();
    janela.duplicando_registro = true;

    // The header is written into the record the window holds after clearing, so it needs no append
    // or post around the copy.
    const auto nada = [] {};
    copiaModeloDuplicado(nf.MOV_NOTA_FISCAL_VENDA.sql(), serie, numero, cab, kForaCabecalhoDuplicado, nada, nada);
    // Only the header's checks and its post into memory: with "Gravar" focused it would store.
    if (QWidget* gravar = janela.campo(QStringLiteral("btngravar")); gravar && gravar->hasFocus()) {
        janela.focaCampo(QStringLiteral("edtcliente"));
    }
    // An exception raised here leaves the function before any line is copied.
    janela.btngravarClick();

    // Each model row becomes one appended and posted row; the query and the dataset passed must
    // belong to the same kind of line.
    const auto linhas = [&](db::Provider& p, db::ClientDataSet& ds, const std::set<std::string>& fora) {
        copiaModeloDuplicado(p.sql(), serie, numero, ds, fora, [&ds] { ds.append(); }, [&ds] { ds.post(); });
    };
    linhas(nf.MOV_IT_NOTA_VENDA_PRODUTO, nf.cdsit_nota_venda_produto, kForaProdutoDuplicado);
    linhas(nf.MOV_IT_NOTA_VENDA_SERVICO, nf.cdsit_nota_venda_servico, kForaLinhaDuplicada);
    // Relies on the header copied above, whose MODELO_NOTA_REFERENCIADA selects the grid's columns
    // before its rows arrive.
    ajusta_colunas_nota_referenciada(janela.tabela(Tfrmmov_nota_fiscal_venda::GradeReferenciada),
                                     cab.fieldByName("MODELO_NOTA_REFERENCIADA").asString().trimmed());
    linhas(nf.MOV_IT_NOTA_VENDA_REFERENCIADA, nf.cdsit_nota_venda_referenciada, kForaLinhaDuplicada);
}

void timer_labelTimer(Tfrmmov_nota_fiscal_venda& janela) {
    for (const char* nome : {"lblimportar", "lblduplicar"}) {
        if (QWidget* l = janela.campo(QString::fromLatin1(nome))) {
            // isHidden looks at the label's own state, whereas isVisible would also be false while
            // the window is hidden and the label would then not alternate.
            l->setVisible(l->isHidden());
        }
    }
}

// Call once per window: a second timer would toggle the same labels again and upset the blinking.
// The window owns the timer and is also the connection's context, so the captured reference is not
// used after the window is gone.
void liga_rotulos_duplicacao(Tfrmmov_nota_fiscal_venda& janela) {
    auto* timer = new QTimer(&janela);
    timer->setObjectName(QStringLiteral("timer_label"));
    // Milliseconds between toggles: three seconds shown, three hidden.
    timer->setInterval(3000);
    QObject::connect(timer, &QTimer::timeout, &janela, [&janela] { timer_labelTimer(janela); });
    timer->start();
}

}  // namespace zx
