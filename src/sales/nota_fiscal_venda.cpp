/*
 * Keeps a sales invoice while it is edited and saves it: header, product lines, service lines and
 * referenced documents. Posting a product line calculates its taxes, sums the lines into the
 * header and, as a rule, posts the header too. The save applies the header before the lines,
 * because a new invoice gets its number in the header's provider hook and the lines copy it from
 * there. Around these steps it checks and rewrites the digests of the rows listed in
 * `registros_hash`. The globals `estado_registro_nota`, `numero_documento` and `serie_documento`
 * carry the state between the steps, and free functions cover document kinds, statuses, file paths
 * and cheques.
 */
#include "sales/nota_fiscal_venda.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/rotinas_sistema.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "sales/campos_item_nota.h"
#include "sales/repasse_titulos.h"

#include <cmath>
#include <map>
#include <set>

namespace zx {

// Anything other than "NFCe" and "NFSe" counts as an ordinary sale, and only there does
// `utiliza_nfe` matter: model 55 with "NFE Pendente", or 01 with plain "Pendente". The six values
// are placed by position, so they must follow the order of the struct's fields.
TipoDocumentoNota tipo_documento_nota(const QString& modelo, bool utiliza_nfe) {
    if (modelo == QLatin1String("NFCe")) {
        return {QStringLiteral("Emissão da Nota Fiscal de Consumidor Final"), QStringLiteral("frmmov_nota_fiscal_consumidor"),
                QStringLiteral("SERIE_NF_CONSUMIDOR"), QStringLiteral("NFC"), QStringLiteral("65"),
                QStringLiteral("NFCE Pendente")};
    }
    if (modelo == QLatin1String("NFSe")) {
        return {QStringLiteral("Emissão da Nota Fiscal de Serviço"), QStringLiteral("frmmov_nota_fiscal_servico"),
                QStringLiteral("SERIE_NOTA_FISCAL_SERVICO"), QStringLiteral("NFS"), QStringLiteral("57"),
                QStringLiteral("NFSE Pendente")};
    }
    return {QStringLiteral("Emissão da Nota Fiscal de Venda"), QStringLiteral("frmmov_nota_fiscal_venda"),
            QStringLiteral("SERIE_NOTA_FISCAL_VENDA"), QStringLiteral("NF"),
            utiliza_nfe ? QStringLiteral("55") : QStringLiteral("01"),
            utiliza_nfe ? QStringLiteral("NFE Pendente") : QStringLiteral("Pendente")};
}

// Builds the words the status tests below compare with: "NFSe" and "Gerada" give "NFSE Gerada",
// while an ordinary sale without NF-e keeps the state alone, such as "Faturada". A new state has
// to be looked up in those tests as well.
QString status_nota(const QString& modelo, bool utiliza_nfe, const QString& estado) {
    if (modelo == QLatin1String("NFCe")) {
        return QStringLiteral("NFCE ") + estado;
    }
    if (modelo == QLatin1String("NFSe")) {
        return QStringLiteral("NFSE ") + estado;
    }
    return utiliza_nfe ? QStringLiteral("NFE ") + estado : estado;
}

// "Pendente" has eight letters, so this takes the word alone or behind any prefix, as in "NFCE
// Pendente".
bool status_permite_exclusao(const QString& status) {
    return status.right(8) == QLatin1String("Pendente");
}

// Compares the whole text, case included. Generated documents may still be changed; authorised,
// invoiced and cancelled ones are not in the list.
bool status_permite_alteracao(const QString& status) {
    static const QStringList aceitos{"NFE Pendente", "NFE Gerada", "NFCE Pendente", "NFCE Gerada",
                                     "NFSE Pendente", "NFSE Gerada", "Pendente"};
    return aceitos.contains(status);
}

QString caminho_xml_nota(const QString& diretorio, int empresa, const QString& identificacao, bool mensal) {
    // The key only names a file here: keep the characters a key and its suffix have.
    QString arquivo;
    for (const QChar c : identificacao) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'.') {
            arquivo += c;
        }
    }
    // Positions 3 to 6 of the key are year and month: a key that begins with 351203 gives the
    // folder "201203/". Both are read from the filtered text, so they count only the characters
    // that were kept.
    const QString mes = mensal ? QStringLiteral("20") + arquivo.mid(2, 2) + arquivo.mid(4, 2) + QLatin1Char('/') : QString();
    // The key's model (positions 21-22) says the component's folder: an NFC-e's file is kept under NFCe/.
    const QString pasta = arquivo.mid(20, 2) == QLatin1String("65") ? QStringLiteral("NFCe/") : QStringLiteral("NFe/");
    return diretorio + QStringLiteral("/NF-e/Empresa_") + QStringLiteral("%1").arg(empresa, 3, 10, QLatin1Char('0')) +
           QLatin1Char('/') + mes + pasta + arquivo;
}

// The party an outgoing invoice's titles are filed under, as stored: the agreement's when the
// sale went to one. The cheques that paid them are recorded under it too.
static int cliente_titulos_nota(db::ClientDataSet& nota) {
    db::Statement st(dm->Firebird, R"sql(SELECT IIF(COALESCE(CONVENIO, 0) > 0, CONVENIO, CLIENTE)
  FROM MOV_NOTA_FISCAL_VENDA
 WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = nota.fieldByName("SERIE").asInteger();
    st.param("NUMERO") = nota.fieldByName("NUMERO").asInteger();
    st.execute();
    // Before the invoice is first saved there is no stored row, and the customer on the screen is
    // used instead.
    return st.next() ? st.field(0).asInteger() : nota.fieldByName("CLIENTE").asInteger();
}

// Opens the cheques that belong to the invoice: issued ones (NE, by supplier) for an incoming
// invoice, received ones (NF, by the party of the titles) for an outgoing one. The dataset is the
// shared one of `dm`, so each call closes it and replaces what an earlier call had opened.
db::ClientDataSet& abre_cheques_nota(db::ClientDataSet& nota, bool entrada) {
    db::ClientDataSet& c = entrada ? dm->cdscheque_emitido_aux : dm->cdscheque_recebido_aux;
    db::Provider& p = entrada ? dm->MOV_CHEQUE_EMITIDO_AUX : dm->MOV_CHEQUE_RECEBIDO_AUX;
    c.close();
    p.param("EMPRESA") = empresa_atual;
    if (entrada) {
        p.param("DOCUMENTO") = QStringLiteral("NE");
        p.param("FORNECEDOR") = nota.fieldByName("CLIENTE").asInteger();
        p.param("SERIE") = nota.fieldByName("SERIE").asString();
    } else {
        p.param("CAIXA") = QStringLiteral("NF");
        p.param("DOCUMENTO") = QStringLiteral("NF");
        p.param("CLIENTE") = cliente_titulos_nota(nota);
        p.param("SERIE") = nota.fieldByName("SERIE").asInteger();
    }
    p.param("NUMERO") = nota.fieldByName("NUMERO").asInteger();
    // The range is wide enough to take in every instalment.
    p.param("PARCELA_INICIAL") = 0;
    p.param("PARCELA_FINAL") = 99999999;
    c.open();
    return c;
}

void exclui_cheques_pendentes(db::ClientDataSet& cheques) {
    cheques.first();
    while (!cheques.eof()) {
        // A deletion brings the following record under the cursor, so the loop advances only when
        // nothing was deleted; calling next() in both cases would skip the record after each
        // deleted one. The deletions wait in the dataset until a save applies them.
        if (cheques.fieldByName("STATUS").asString().trimmed() == QLatin1String("Pendente")) {
            cheques.deleteRecord();
        } else {
            cheques.next();
        }
    }
}

// Returns the refusal to show, or an empty text when the action may go on; it shows nothing
// itself. Incoming invoices are not tested. `acao` is a verb placed inside the sentence, so
// "Cancelar" gives "Impossível Cancelar a Nota Fiscal". MAX folds all the titles into two flags,
// so a single linked title is enough, and a renegotiation is reported before a closing.
QString recusa_titulos_vinculados_nota(db::Connection& banco, db::ClientDataSet& nota, const QString& acao) {
    if (nota.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2")) {
        return {};
    }
    // The titles the status triggers delete: the agreement's when the sale went to one.
    db::Statement st(banco, R"sql(SELECT MAX(IIF(COALESCE(R.NUMERO_RENEGOCIACAO_TITULO, 0) > 0, 1, 0)),
       MAX(IIF(COALESCE(R.NUMERO_FECHAMENTO_RECEBER, 0) > 0, 1, 0))
  FROM MOV_NOTA_FISCAL_VENDA N
  JOIN MOV_CONTAS_RECEBER R
    ON R.EMPRESA = N.EMPRESA AND R.CAIXA = 'NF' AND R.DOCUMENTO = 'NF'
   AND R.CLIENTE = IIF(COALESCE(N.CONVENIO, 0) > 0, N.CONVENIO, N.CLIENTE)
   AND R.NUMERO = N.NUMERO AND R.SERIE = N.SERIE
 WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = nota.fieldByName("SERIE").asInteger();
    st.param("NUMERO") = nota.fieldByName("NUMERO").asInteger();
    st.execute();
    if (!st.next()) {
        return {};
    }
    const QString fim = QStringLiteral(". Impossível ") + acao + QStringLiteral(" a Nota Fiscal. Verifique...");
    if (st.field(0).asInteger() > 0) {
        return QStringLiteral("A Nota Fiscal possui Títulos Vinculados na Renegociação do Título") + fim;
    }
    if (st.field(1).asInteger() > 0) {
        return QStringLiteral("A Nota Fiscal possui Títulos Vinculados no Fechamento do Contas a Receber") + fim;
    }
    return {};
}

// Puts the invoice's key into the globals that the cheque query works from and returns the form
// and title for the caller to open. The kind of invoice decides both the globals and the form, so
// the two have to change together.
TelaChequesNota entrega_chave_cheques_nota(db::ClientDataSet& nota) {
    const bool entrada = nota.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2");
    numero_documento = nota.fieldByName("NUMERO").asInteger();
    serie_documento = nota.fieldByName("SERIE").asString();
    if (entrada) {
        tipo_documento = QStringLiteral("NE");
        fornecedor_selecionado = nota.fieldByName("CLIENTE").asInteger();
        // The gate lists only for these words: any other would let every cheque through.
        tipo_movimento_cheque = QStringLiteral("Compra/Despesa");
        return {QStringLiteral("frmcons_situacao_cheque_contas_pagar"),
                QStringLiteral("Consulta da Situação dos Cheques no Contas a Pagar")};
    }
    documento_referencia = QStringLiteral("NF");
    tipo_documento = QStringLiteral("NF");
    cliente_selecionado = cliente_titulos_nota(nota);
    tipo_movimento_cheque = QStringLiteral("Venda/Receita");
    return {QStringLiteral("frmcons_situacao_cheque_contas_receber"),
            QStringLiteral("Consulta da Situação dos Cheques no Contas a Receber")};
}

namespace {

// An open dataset keeps its old rows; closing it first makes the open read again with the
// parameters just set.
void reabre(db::ClientDataSet& ds) {
    ds.close();
    ds.open();
}

QString empresaTexto(const char* c) {
    return dm->qryempresa.fieldByName(c).asString();
}

// What every post of the header derives from it: the paper consumer model, the document's
// situation, the rural fund of a producer's invoice, the invoice total and the enciphered date.
void completa_cabecalho_nota(db::ClientDataSet& nota) {
    const auto v = [&](const char* c) { return nota.fieldByName(c).asFloat(); };
    const auto t = [&](const char* c) { return nota.fieldByName(c).asString(); };
    // Set before the situation is worked out, because the code below reads the model back from the
    // row: a paper consumer invoice becomes "02" here and is then judged as "02".
    if (empresaTexto("UTILIZA_NFE") != QLatin1String("2") && t("NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2")) {
        nota.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("02"));
    }
    db::Field* situacao = nota.findField("SITUACAO_DOCUMENTO_FISCAL");
    // Cancelled (2) and voided (5) are the management window's: a later post of such an invoice
    // (the status query of "Alterar") must not make it a regular document again.
    if (situacao && !situacao->isNull() && (situacao->asInteger() == 2 || situacao->asInteger() == 5)) {
        situacao = nullptr;
    }
    if (situacao) {
        const QString modelo = t("MODELO_DOCUMENTO_FISCAL").trimmed();
        // Code 6 is a complementary document and 0 a regular one. Model 55 takes it from the
        // purpose of issue, paper models 01 and 02 from the ICMS complement flag, while 57 and 65
        // are always regular. Another model leaves the stored value alone.
        if (modelo == QLatin1String("55")) {
            situacao->setValue(t("FINALIDADE_EMISSAO_NFE") == QLatin1String("Complementar") ? 6 : 0);
        } else if (modelo == QLatin1String("57") || modelo == QLatin1String("65")) {
            situacao->setValue(0);
        } else if (modelo == QLatin1String("01") || modelo == QLatin1String("02")) {
            situacao->setValue(t("NOTA_COMPLEMENTO_ICMS") == QLatin1String("2") ? 6 : 0);
        }
    }
    // Starts at zero and is written in every case, so clearing the producer flag also clears an
    // earlier amount. Example: 1.5 percent on products of 1000 plus freight of 50 less a discount
    // of 50 is 1.5 * 1000 / 100 = 15. A result that is not finite is stored as zero.
    double produtor = 0;
    if (t("NOTA_FISCAL_PRODUTOR") == QLatin1String("2")) {
        const double r = v("PERCENTUAL_FUNDO_RURAL") *
                         (v("TOTAL_SERVICO") + v("TOTAL_PRODUTO") + v("VALOR_SEGURO") + v("VALOR_DESPESA") +
                          v("VALOR_FRETE") - v("VALOR_DESCONTO")) /
                         100;
        produtor = std::isfinite(r) ? arredonda_valor(r, 6) : 0.0;
    }
    nota.fieldByName("VALOR_PRODUTOR").setValue(produtor);
    // Comes after VALOR_PRODUTOR because the total is calculated from the row as it stands at this
    // moment.
    nota.fieldByName("TOTAL_NOTA").setValue(calcula_total_nota(nota));
    // The column is looked up with findField, so a dataset without it is accepted. The date is
    // enciphered in one fixed format, so the text does not depend on the workstation's settings,
    // and an invoice without an issue date has the field cleared.
    if (db::Field* cifrada = nota.findField("EMISSAO_CRIPTOGRAFADO")) {
        if (nota.fieldByName("EMISSAO").isNull()) {
            cifrada->clear();
        } else {
            cifrada->setValue(criptografa_texto_registro(
                nota.fieldByName("EMISSAO").asDate().toString(QStringLiteral("yyyy-MM-dd"))));
        }
    }
}

// Names one row for the digest list by its table and key. EMPRESA always goes first with the
// current company, so callers pass only the rest of the key: CADASTRO 15 of CAD_PRODUTO becomes
// EMPRESA plus CADASTRO.
RegistroHash entrada(const char* tabela, std::initializer_list<std::pair<const char*, QString>> chaves) {
    std::vector<std::pair<QString, QString>> colunas{{QStringLiteral("EMPRESA"), QString::number(empresa_atual)}};
    for (const auto& [c, v] : chaves) {
        colunas.emplace_back(QString::fromLatin1(c), v);
    }
    return registro_hash(QString::fromLatin1(tabela), colunas);
}

// Shared by product and service lines: %1 takes extra product columns, %2 the item table and %3
// the column that holds the product's code. The outer join keeps a line whose product is no longer
// in the register.
const char* const kItemSql =
    "SELECT I.*, PR.TIPO_INDICADOR_CALCULO, PR.TIPO_MERCADORIA_MANUFATURADA%1 FROM %2 I "
    "LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.%3 "
    "WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO ORDER BY I.SEQ";

// Every invoice save that moves stock takes its products' rows first, in one order: the digests
// and the stock trigger then write them line by line, and two saves taking them each in its own line order
// would wait on each other until the server's deadlock scan, seconds later. The stored lines
// count too: the trigger moves their stock.
void reserva_produtos(db::Connection& firebird, db::ClientDataSet& itens, const db::Value& serie,
                      const db::Value& numero) {
    // The set gives both the single order and the removal of duplicates: lines with products 9, 4
    // and 9 and a stored line with 7 are locked as 4, 7, 9.
    std::set<int> produtos;
    {
        db::ClientDataSet c;
        // A cloned cursor leaves the window's current line where it is.
        c.cloneCursor(itens);
        for (c.first(); !c.eof(); c.next()) {
            produtos.insert(c.fieldByName("PRODUTO").asInteger());
        }
    }
    {
        // Read inside the open transaction, the one whose locks are about to be taken.
        db::Statement st(firebird,
                         "SELECT PRODUTO FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE "
                         "AND NUMERO = :NUMERO",
                         firebird.openTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = serie;
        st.param("NUMERO") = numero;
        st.execute();
        while (st.next()) {
            produtos.insert(st.field(0).asInteger());
        }
    }
    trava_produtos(firebird, empresa_atual, std::vector<int>(produtos.begin(), produtos.end()),
                   firebird.openTransaction());
}

// An invoiced status ("NFE Autorizada", "NFCE Autorizada", "NFSE Autorizada", "Faturada").
bool status_faturado(const QString& status) {
    return status == QLatin1String("Faturada") || status.endsWith(QLatin1String(" Autorizada"));
}

// The header's trigger moves the lines' stock (and so writes their products' rows) only when
// the status goes into an invoiced word, or from one to a word that undoes it; a save of any
// other change leaves the products as they are, and holding their rows to the commit would
// only keep the other workstations' saves of them waiting.
bool move_estoque(db::ClientDataSet& nota) {
    // Only a changed header qualifies; a newly inserted or untouched one returns false. "NFE
    // Gerada" to "NFE Autorizada" and "NFE Autorizada" to "NFE Cancelada" both count, while "NFE
    // Pendente" to "NFE Gerada" does not, as neither side is an invoiced word.
    if (!nota.active() || nota.isEmpty() || nota.updateStatus() != db::UpdateStatus::Modified) {
        return false;
    }
    const db::Field& status = nota.fieldByName("STATUS");
    const QString antes = status.oldValue().asString();
    const QString agora = status.asString();
    return antes != agora && (status_faturado(antes) || status_faturado(agora));
}

}  // namespace

// Sets up queries, providers and hooks; no data is opened until `abre`. The lookups of product,
// operation and customer share the transaction `trconsulta`, apart from the providers that save.
// The hooks capture `this`, so the object must stay at its address for as long as the datasets can
// call them.
NotaFiscalVenda::NotaFiscalVenda(db::Connection& firebird)
    : MOV_NOTA_FISCAL_VENDA(firebird, "MOV_NOTA_FISCAL_VENDA"),
      MOV_IT_NOTA_VENDA_PRODUTO(firebird, "MOV_IT_NOTA_VENDA_PRODUTO"),
      MOV_IT_NOTA_VENDA_SERVICO(firebird, "MOV_IT_NOTA_VENDA_SERVICO"),
      MOV_IT_NOTA_VENDA_REFERENCIADA(firebird, "MOV_IT_NOTA_VENDA_REFERENCIADA"),
      trconsulta(firebird, db::TransactionOptions{db::Isolation::ReadCommitted, true, false, 0, true}),
      dspproduto(firebird, trconsulta),
      dspnatureza_operacao(firebird, trconsulta),
      dspcliente(firebird, trconsulta),
      firebird_(firebird) {
    MOV_NOTA_FISCAL_VENDA.setSql(
        "SELECT N.* FROM MOV_NOTA_FISCAL_VENDA N WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO");
    cdsnota_fiscal_venda.setProvider(&MOV_NOTA_FISCAL_VENDA);
    MOV_IT_NOTA_VENDA_PRODUTO.setSql(QString::fromLatin1(kItemSql)
                                         .arg(QStringLiteral(", PR.PIS_COFINS"), QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                                              QStringLiteral("PRODUTO"))
                                         .toStdString());
    cdsit_nota_venda_produto.setProvider(&MOV_IT_NOTA_VENDA_PRODUTO);
    MOV_IT_NOTA_VENDA_SERVICO.setSql(
        QString::fromLatin1(kItemSql)
            .arg(QString(), QStringLiteral("MOV_IT_NOTA_VENDA_SERVICO"), QStringLiteral("SERVICO"))
            .toStdString());
    cdsit_nota_venda_servico.setProvider(&MOV_IT_NOTA_VENDA_SERVICO);
    MOV_IT_NOTA_VENDA_REFERENCIADA.setSql(
        "SELECT I.*, A.NOME_ESTADO FROM MOV_IT_NOTA_VENDA_REFERENCIADA I "
        "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO A ON A.ESTADO = I.ESTADO "
        "WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO ORDER BY I.SEQ");
    cdsit_nota_venda_referenciada.setProvider(&MOV_IT_NOTA_VENDA_REFERENCIADA);

    // The NCM_ aliases keep the classification's tax rates under names of their own beside the
    // product's columns. A product without a classification is still returned, with these rates
    // null.
    dspproduto.setSql(
        "SELECT P.*, C.ALIQUOTA_IMPOSTO_NACIONAL AS NCM_IMPOSTO_NACIONAL, "
        "C.ALIQUOTA_IMPOSTO_IMPORTACAO AS NCM_IMPOSTO_IMPORTACAO, C.ALIQUOTA_IMPOSTO_ESTADUAL AS NCM_IMPOSTO_ESTADUAL, "
        "C.ALIQUOTA_IMPOSTO_MUNICIPAL AS NCM_IMPOSTO_MUNICIPAL FROM CAD_PRODUTO P "
        "LEFT OUTER JOIN CAD_CLASSIFICACAO_FISCAL C ON C.CADASTRO = P.CLASSIFICACAO_FISCAL "
        "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
    dspnatureza_operacao.setSql(
        "SELECT * FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    dspcliente.setSql("SELECT * FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");

    for (db::ClientDataSet* ds : {&cdsnota_fiscal_venda, &cdsit_nota_venda_produto, &cdsit_nota_venda_servico,
                                  &cdsit_nota_venda_referenciada}) {
        registra_tratamento_erro(*ds);
    }

    cdsnota_fiscal_venda.beforePost = [](db::ClientDataSet& nota) { completa_cabecalho_nota(nota); };
    cdsit_nota_venda_produto.afterOpen = [this](db::ClientDataSet& it) {
        // The hook runs at every open, but the sums must be created only once for the dataset,
        // hence the flag. The change handler is set again each time.
        if (!temSomas_) {
            temSomas_ = true;
            cria_somas_itens_nota(it);
        }
        it.fieldByName("TOTAL").onChange = [this](db::Field&) { mostraLinhaAberta(); };
    };
    // A line given up takes back only what its typing put on the header.
    cdsit_nota_venda_produto.afterCancel = [this](db::ClientDataSet&) {
        // After the cancel the line is no longer being edited, so `mostraLinhaAberta` finds only
        // the posted lines and puts their total back. Without a typed amount on the header there
        // is nothing to take back.
        if (somaAberta_) {
            mostraLinhaAberta();
        }
        somaAberta_ = false;
    };
    cdsit_nota_venda_produto.beforePost = [this](db::ClientDataSet& it) { antesGravarLinha(it); };
    cdsit_nota_venda_produto.afterPost = [this](db::ClientDataSet& it) {
        // A line without a product was only a placeholder: it goes at once.
        if (!(qryproduto.fieldByName("CADASTRO").asInteger() > 0)) {
            it.deleteRecord();
            return;
        }
        somaAberta_ = false;
        somaNota(4, !gravar_focado);
        // While the operation is being changed on the lines, the header is summed but not posted
        // once per line.
        if (!atualizando_natureza_itens) {
            cdsnota_fiscal_venda.post();
        }
    };
    cdsit_nota_venda_produto.afterDelete = [this](db::ClientDataSet&) {
        somaNota(2, true);
        cdsnota_fiscal_venda.post();
    };

    // New lines follow the header's definitive number, taken just before them in the save.
    for (db::Provider* p : {&MOV_IT_NOTA_VENDA_PRODUTO, &MOV_IT_NOTA_VENDA_SERVICO, &MOV_IT_NOTA_VENDA_REFERENCIADA}) {
        p->beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            // Relies on the header having been applied already in the same save: its hook is what
            // sets `numero_documento`. Changed and deleted lines keep their stored number.
            if (kind == db::UpdateKind::Insert && estado_registro_nota == 1) {
                delta.setNewValue("NUMERO", numero_documento);
            }
        };
    }
    MOV_NOTA_FISCAL_VENDA.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind,
                                                      bool&) {
        if (kind == db::UpdateKind::Insert && estado_registro_nota == 1) {
            // Taken at the moment the header is inserted, not when the window opened, so the
            // number shown while typing is only provisional. Series and number are then published
            // in the globals for the line hooks and the digest entries.
            const int numero = obtem_proximo_numero_nota_fiscal_venda();
            delta.setNewValue("NUMERO", numero);
            // Read when the invoice started, like the number: another save may have taken it.
            delta.setNewValue("NSU_NOTA_FISCAL", QString::number(obtem_proximo_nsu_nota_fiscal(firebird_)));
            serie_documento = delta.newValue("SERIE").asString();
            numero_documento = numero;
        }
        fiscal::confirma_codigo_numerico(delta);
        monta_historico_alteracoes(delta);
        // Runs after the number is assigned because the item history is skipped for a header
        // without one. The lines have not been applied yet at this point, which is what lets the
        // routine compare them with the stored ones.
        auditaItens(delta, kind);
    };
}

// All four providers get the same key before anything is opened, so header and lines always belong
// to one invoice. The parameters stay set, and reopening a dataset later reads the same invoice.
void NotaFiscalVenda::abre(int serie, int numero) {
    cdsnota_fiscal_venda.close();
    for (db::Provider* p : {&MOV_NOTA_FISCAL_VENDA, &MOV_IT_NOTA_VENDA_PRODUTO, &MOV_IT_NOTA_VENDA_SERVICO,
                            &MOV_IT_NOTA_VENDA_REFERENCIADA}) {
        p->param("EMPRESA") = empresa_atual;
        p->param("SERIE") = serie;
        p->param("NUMERO") = numero;
    }
    cdsnota_fiscal_venda.open();
    for (db::ClientDataSet* ds : {&cdsit_nota_venda_produto, &cdsit_nota_venda_servico, &cdsit_nota_venda_referenciada}) {
        reabre(*ds);
    }
}

// Counts within the company and the header's series, in the open transaction: a highest number of
// 120 gives 121, and a series without invoices starts at 1. Nothing is reserved by reading it, so
// another workstation may arrive at the same number until one of them commits.
int NotaFiscalVenda::obtem_proximo_numero_nota_fiscal_venda() {
    db::Statement st(firebird_,
                     "SELECT MAX(NUMERO) NUMERO FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE",
                     firebird_.openTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = cdsnota_fiscal_venda.fieldByName("SERIE").asInteger();
    st.execute();
    const int maior = st.next() ? st.fieldByName("NUMERO").asInteger() : 0;
    st.close();
    return maior + 1;
}

void NotaFiscalVenda::somaNota(int casasQuantidade, bool pesos) {
    copia_somas_itens_nota(cdsit_nota_venda_produto, cdsnota_fiscal_venda, casasQuantidade, pesos);
}

// "Total Nota" holds what the grid shows: the line being typed counts with the posted ones
// until its post (which sums the posted lines again) or its cancel. The header is touched only
// when its products' total differs, so a line opened and left as it was changes nothing.
void NotaFiscalVenda::mostraLinhaAberta() {
    db::ClientDataSet& it = cdsit_nota_venda_produto;
    db::ClientDataSet& n = cdsnota_fiscal_venda;
    // There must be a header row to write on: an empty header that is not being inserted is left
    // alone.
    if (!it.active() || !n.active() || (n.state() == db::ClientDataSet::State::Browse && n.isEmpty())) {
        return;
    }
    const db::Value postas = it.aggregateByName("TOTAL_PRODUTO").value();
    double soma = postas.isNull() ? 0.0 : postas.asDouble();
    const db::Field& total = it.fieldByName("TOTAL");
    if (it.state() == db::ClientDataSet::State::Edit && it.recNo() > 0) {
        // The sum of the posted lines still holds the old amount of the line being edited, so that
        // is taken out before the typed one is added. With posted lines of 100 and 50 and the
        // second retyped as 70, the total is 150 - 50 + 70 = 170. A line being inserted is only
        // added.
        soma -= it.valueAt(it.recNo(), total.index()).asDouble();
    }
    if (it.state() == db::ClientDataSet::State::Edit || it.state() == db::ClientDataSet::State::Insert) {
        soma += total.asFloat();
    }
    // Both sides are rounded to cents before they are compared; otherwise the tiny remainders of
    // floating-point sums would put the header into edit for no real change.
    soma = arredonda_valor(soma, 2);
    if (arredonda_valor(n.fieldByName("TOTAL_PRODUTO").asFloat(), 2) == soma) {
        return;
    }
    // A header already being edited or inserted keeps its state, and with it what was typed there.
    if (n.state() == db::ClientDataSet::State::Browse) {
        n.edit();
    }
    n.fieldByName("TOTAL_PRODUTO").setValue(soma);
    n.fieldByName("TOTAL_NOTA").setValue(calcula_total_nota(n));
    // Remembers that the header carries an amount not yet posted. When called from the cancel the
    // line is no longer open, so the flag goes back to false.
    somaAberta_ = it.state() == db::ClientDataSet::State::Edit || it.state() == db::ClientDataSet::State::Insert;
}

// Prepares a product line for posting: item limit, product, line total, operation, checks and
// finally the taxes. The order matters, as the checks read the total calculated before them and
// the tax routines use the product and operation loaded here.
void NotaFiscalVenda::antesGravarLinha(db::ClientDataSet& it) {
    const auto v = [&](const char* c) { return it.fieldByName(c).asFloat(); };
    const auto t = [&](const char* c) { return it.fieldByName(c).asString(); };
    const bool inserindo = it.state() == db::ClientDataSet::State::Insert;
    if (empresaTexto("USA_LIMITE_ITENS_NOTA_VENDA") == QLatin1String("2") && inserindo) {
        const int limite = dm->qryempresa.fieldByName("QUANTIDADE_ITENS_NOTA_PRODUTO").asInteger();
        // The one added is the new line itself: with a limit of 10, the tenth line passes (10 < 10
        // is false) and the eleventh is refused. Changes to existing lines are not counted, so an
        // invoice already at the limit can still be edited. The line is given up before the
        // message appears.
        if (limite < it.recordCount() + 1) {
            it.cancel();
            mostra_mensagem(QStringLiteral("Somente é permitido lançar no máximo ") + QString::number(limite) +
                                QStringLiteral(" Itens na Nota Fiscal de Produtos. Verifique..."),
                            true);
        }
    }
    dspproduto.param("EMPRESA") = empresa_atual;
    dspproduto.param("CADASTRO") = it.fieldByName("PRODUTO").asInteger();
    dspproduto.abre(qryproduto);
    // The customer is passed as a function, so CAD_PESSOA is queried only if a calculation asks
    // for it, and then for the customer on the header at that moment.
    const FontesItemNota f{it, cdsnota_fiscal_venda, qryproduto, qrynatureza_operacao, dm->qryempresa,
                           [this]() -> db::ClientDataSet& {
                               dspcliente.param("CADASTRO") = cdsnota_fiscal_venda.fieldByName("CLIENTE").asInteger();
                               dspcliente.abre(qrycliente);
                               return qrycliente;
                           }};
    const auto origem = OrigemItemNota::JanelaNota;
    if (!(qryproduto.fieldByName("CADASTRO").asInteger() > 0)) {
        // Marked for removal: the after-post takes it away.
        it.fieldByName("PRODUTO").setValue(0);
        // Fillers take the place of the checks and calculations of the other branch, so the line
        // can be posted and then deleted.
        for (const char* c : {"DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "REFERENCIA", "TRIBUTO_ICMS"}) {
            it.fieldByName(c).setValue(".");
        }
        for (const char* c : {"QUANTIDADE", "VALOR", "TOTAL"}) {
            it.fieldByName(c).setValue(0.0);
        }
    } else {
        // Calculated before the checks because the test for a zero total further down reads it.
        calcula_total_item_produto(f, origem);
        dspnatureza_operacao.param("EMPRESA") = empresa_atual;
        dspnatureza_operacao.param("CADASTRO") = t("NATUREZA_OPERACAO");
        dspnatureza_operacao.abre(qrynatureza_operacao);
        if (qrynatureza_operacao.fieldByName("CADASTRO").asString().trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Natureza de Operação do Produto não Informado. Verifique..."), true);
        }
        const bool complementar =
            cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString() == QLatin1String("Complementar");
        // An ordinary line needs a quantity and a price, while a zero total is only questioned;
        // answering no throws Abort, which stops the post. A complementary invoice may carry just
        // a tax difference, so its tax codes and amounts are checked instead.
        if (!complementar) {
            if (!(v("QUANTIDADE") > 0)) {
                mostra_mensagem(QStringLiteral("Quantidade do Produto não Informado ou Inválido. Verifique..."), true);
            }
            if (!(v("VALOR") > 0)) {
                mostra_mensagem(QStringLiteral("Valor do Produto não Informado ou Inválido. Verifique..."), true);
            }
            if (!(v("TOTAL") > 0) &&
                !mostra_confirmacao(QStringLiteral("O valor total do item está zerado, deseja realmente continuar?"))) {
                throw Abort();
            }
        } else {
            // The table name is joined into the SQL text, so it must remain one of the constants
            // written below; the code typed on the line goes in as a parameter.
            const auto existe = [&](const char* tabela, const QString& codigo) {
                db::Statement st(firebird_, std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE CADASTRO = :C",
                                 firebird_.openTransaction());
                st.param("C") = codigo;
                st.execute();
                return st.next() && st.field(0).asInteger() > 0;
            };
            // Tax regime 3 uses the ICMS table (CST); every other regime is checked against the
            // Simples Nacional table (CSOSN).
            if (empresaTexto("REGIME_TRIBUTARIO_NOTA_VENDA").trimmed() == QLatin1String("3")) {
                if (!existe("CAD_TRIBUTO_ICMS", t("TRIBUTO_ICMS"))) {
                    mostra_mensagem(QStringLiteral("CST do Icms não Informado. Verifique..."), true);
                }
            } else if (!existe("CAD_TRIBUTO_SIMPLES_NACIONAL", t("TRIBUTO_SIMPLES_NACIONAL"))) {
                mostra_mensagem(QStringLiteral("CSOSN não Informado. Verifique..."), true);
            }
            // Rate, base and value go together: all three empty is accepted, but one above zero
            // requires the other two. A rate of 18 on a base of 100 with a value of 0 is refused
            // for the value.
            const auto trio = [&](const char* a, const char* b, const char* c, const QString& nome) {
                if (v(a) > 0 || v(b) > 0 || v(c) > 0) {
                    const QString fim = QStringLiteral(" do Produto não Informado ou Inválido. Verifique...");
                    if (!(v(a) > 0)) mostra_mensagem(QStringLiteral("Alíquota do ") + nome + fim, true);
                    if (!(v(b) > 0)) mostra_mensagem(QStringLiteral("Base do ") + nome + fim, true);
                    if (!(v(c) > 0)) mostra_mensagem(QStringLiteral("Valor do ") + nome + fim, true);
                }
            };
            trio("ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS", QStringLiteral("Icms"));
            if (!existe("CAD_TRIBUTO_IPI", t("TRIBUTO_IPI"))) {
                mostra_mensagem(QStringLiteral("CST do Ipi não Informado. Verifique..."), true);
            }
            trio("ALIQUOTA_IPI", "BASE_IPI", "VALOR_IPI", QStringLiteral("Ipi"));
        }
        // Operation codes that begin with 3 are purchases from abroad, such as 3102, and need the
        // addition's number, its sequence and the import rate.
        const bool importacao = t("NATUREZA_OPERACAO").startsWith(u'3');
        if (importacao) {
            if (it.fieldByName("NUMERO_ADICAO_IMPORTACAO").asInteger() < 1) {
                mostra_mensagem(QStringLiteral("Nº da Adição da Importação não Informado ou Inválido. Verifique..."), true);
            }
            if (it.fieldByName("SEQ_ADICAO_IMPORTACAO").asInteger() < 1) {
                mostra_mensagem(
                    QStringLiteral("Nº Sequencial da Adição da Importação não Informado ou Inválido. Verifique..."), true);
            }
            if (!(v("ALIQUOTA_IMPORTACAO") > 0)) {
                mostra_mensagem(QStringLiteral("Alíquota da Importação não Informado ou Inválido. Verifique..."), true);
            }
        }
        // The default comes after the checks, so a blank code on a complementary line under regime
        // 3 is still reported instead of being filled in.
        if (t("TRIBUTO_ICMS").trimmed().isEmpty()) {
            it.fieldByName("TRIBUTO_ICMS").setValue("000");
        }
        calcula_dados_produto_item(f, origem);
        // Complementary, import and manual-tax lines keep the taxes that were typed. The steps
        // after this one run for every line with a product.
        if (!complementar && !importacao && !natureza_utiliza_imposto_manual()) {
            calcula_impostos_item_nota(f);
        }
        calcula_pis_cofins_item(f, origem);
        calcula_debito_icms_item(f, origem);
        calcula_debito_st_item(f, origem);
        calcula_carga_tributaria_item(f, origem);
    }
    // The hook may be unset, and calling an empty std::function would throw, so it is tested
    // first. It runs for placeholder lines as well.
    if (estado_registro_nota == 0 && bloqueia_registro_nota_fiscal_venda) {
        bloqueia_registro_nota_fiscal_venda();
    }
}

// Writes the history of a header save, either as one entry or, when the company asks for it, with
// the changes of each product line. It runs from the header's hook before the lines are applied,
// so the database still shows them as they were; called after them it would find no differences.
void NotaFiscalVenda::auditaItens(db::DeltaRecord& delta, db::UpdateKind kind) {
    const QString tabela = QStringLiteral("MOV_NOTA_FISCAL_VENDA");
    if (empresaTexto("GRAVA_HIST_ITEM_NOTA_VENDA") != QLatin1String("2")) {
        grava_historico_sistema(tabela, static_cast<int>(kind));
        return;
    }
    if (!(delta.newValue("NUMERO").asInteger() > 0)) {
        return;
    }
    struct Linha {
        int seq;
        int produto;
        double quantidade;
        double valor;
        QString natureza;
    };
    // The stored lines, read in the save's transaction, and the window's, both by SEQ.
    std::vector<Linha> gravadas;
    {
        db::Statement st(firebird_,
                         "SELECT SEQ, PRODUTO, QUANTIDADE, VALOR, NATUREZA_OPERACAO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                         "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO ORDER BY SEQ",
                         firebird_.openTransaction());
        st.param("EMPRESA") = empresa_atual;
        // The old key finds the lines of an existing invoice; a header being inserted has no old
        // values, and the new ones are used.
        st.param("SERIE") = delta.oldValue("SERIE").isNull() ? delta.newValue("SERIE") : delta.oldValue("SERIE");
        st.param("NUMERO") = delta.oldValue("NUMERO").isNull() ? delta.newValue("NUMERO") : delta.oldValue("NUMERO");
        st.execute();
        while (st.next()) {
            gravadas.push_back({st.field(0).asInteger(), st.field(1).asInteger(), st.field(2).asDouble(),
                                st.field(3).asDouble(), st.field(4).asString()});
        }
    }
    // The map sorts by SEQ, the same order as the query above, which the comparison below depends
    // on. Two lines with the same SEQ would leave only the last one here.
    std::map<int, Linha> naJanela;
    {
        db::ClientDataSet c;
        c.cloneCursor(cdsit_nota_venda_produto);
        for (c.first(); !c.eof(); c.next()) {
            const int seq = c.fieldByName("SEQ").asInteger();
            naJanela[seq] = {seq, c.fieldByName("PRODUTO").asInteger(), c.fieldByName("QUANTIDADE").asFloat(),
                             c.fieldByName("VALOR").asFloat(), c.fieldByName("NATUREZA_OPERACAO").asString()};
        }
    }
    ItensAlterados itens;
    // The lists are parallel, one position for each change, so every call must add to all of them;
    // that is why the empty status is added too.
    const auto anota = [&](const Linha& l, const QString& operacao) {
        itens.seq << QString::number(l.seq);
        itens.produto << QString::number(l.produto);
        itens.quantidade << ui::formataNumero(l.quantidade, 4);
        itens.valor << ui::formataNumero(l.valor, 2);
        itens.natureza << l.natureza;
        itens.status << QString();
        itens.operacao << operacao;
    };
    auto j = naJanela.begin();
    auto g = gravadas.begin();
    while (j != naJanela.end() || g != gravadas.end()) {
        if (j != naJanela.end() && g != gravadas.end() && j->first == g->seq) {
            const Linha& a = j->second;
            // Quantities compare with four places, prices with three.
            if (a.produto != g->produto || ui::formataNumero(a.quantidade, 4) != ui::formataNumero(g->quantidade, 4) ||
                ui::formataNumero(a.valor, 3) != ui::formataNumero(g->valor, 3) || a.natureza != g->natureza) {
                anota(a, QStringLiteral("Alteração"));
            }
            ++j;
            ++g;
        } else if (j != naJanela.end() && (g == gravadas.end() || j->first < g->seq)) {
            anota(j->second, QStringLiteral("Inclusão"));
            ++j;
        } else {
            anota(*g, QStringLiteral("Exclusão"));
            ++g;
        }
    }
    grava_historico_sistema_itens(tabela, static_cast<int>(kind), itens);
}

// Starts the digest list afresh for the header's step: the invoice itself, then the product and
// the imported order behind each line in the window.
void NotaFiscalVenda::listaHashNota() {
    if (!(cdsnota_fiscal_venda.fieldByName("NUMERO").asInteger() > 0)) {
        return;
    }
    // A new invoice numbered at the save is listed once its number is known: under the number
    // shown it would check (and mark) another invoice's row.
    registros_hash.clear();
    if (estado_registro_nota != 1) {
        registros_hash.push_back(entrada("MOV_NOTA_FISCAL_VENDA",
                                         {{"SERIE", cdsnota_fiscal_venda.fieldByName("SERIE").asString()},
                                          {"NUMERO", cdsnota_fiscal_venda.fieldByName("NUMERO").asString()}}));
    }
    db::ClientDataSet c;
    c.cloneCursor(cdsit_nota_venda_produto);
    for (c.first(); !c.eof(); c.next()) {
        lista_hash_linha_produto(c.fieldByName("PRODUTO").asInteger(), c.fieldByName("NUMERO_PEDIDO_IMPORTADO").asInteger(),
                                 c.fieldByName("SEQ_PEDIDO_IMPORTADO").asInteger());
    }
}

void lista_hash_linha_produto(int produto, int pedido, int seq) {
    if (!(produto > 0)) {
        return;
    }
    registros_hash.push_back(entrada("CAD_PRODUTO", {{"CADASTRO", QString::number(produto)}}));
    if (pedido > 0) {
        registros_hash.push_back(entrada("MOV_PEDIDO_VENDA", {{"NUMERO", QString::number(pedido)}}));
        if (seq > 0) {
            registros_hash.push_back(
                entrada("MOV_IT_PEDIDO_VENDA", {{"NUMERO", QString::number(pedido)}, {"SEQ", QString::number(seq)}}));
        }
    }
}

RegistroHash registro_hash_nota_venda(int serie, int numero) {
    return entrada("MOV_NOTA_FISCAL_VENDA", {{"SERIE", QString::number(serie)}, {"NUMERO", QString::number(numero)}});
}

// Does the same for an invoice already stored, reading its lines from the database instead of the
// window, so no invoice has to be open here. It adds to whatever the list already holds.
void lista_hash_nota_gravada(int serie, int numero) {
    registros_hash.push_back(registro_hash_nota_venda(serie, numero));
    db::Statement st(dm->Firebird,
                     "SELECT PRODUTO, NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                     "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO ORDER BY SEQ",
                     dm->Firebird.openTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.execute();
    while (st.next()) {
        lista_hash_linha_produto(st.field(0).asInteger(), st.field(1).asInteger(), st.field(2).asInteger());
    }
    st.close();
}

void NotaFiscalVenda::listaHashItens(db::ClientDataSet& itens, const char* tabela) {
    bool primeiro = true;
    // Goes through the changed lines only, not through the whole grid. Entries without a positive
    // SEQ are passed over, as they could not name a stored row.
    for (db::Record* r : itens.changeLog()) {
        const db::DeltaRecord d(itens, *r, db::UpdateKind::Modify);
        const db::Value& seq = d.newValue("SEQ");
        if (!(seq.asInteger() > 0)) {
            continue;
        }
        // The list of the step before is dropped when the first usable line turns up; with no such
        // line it stays as it was.
        if (primeiro) {
            registros_hash.clear();
            primeiro = false;
        }
        // New lines of an invoice numbered at the save take its number when applied (after the header).
        const QString numero = estado_registro_nota == 1
                                   ? QString::number(numero_documento)
                                   : d.newValue("NUMERO").asString();
        registros_hash.push_back(entrada(tabela, {{"SERIE", d.newValue("SERIE").asString()},
                                                  {"NUMERO", numero},
                                                  {"SEQ", seq.asString()}}));
    }
}

// Saves the invoice together with the removal of its pending cheques, so both are applied in one
// save. The cheques are opened before `antes` runs, which means that they are found by the key the
// row had before the caller's changes. The bool parameter hides the function `entrada` in here.
void NotaFiscalVenda::grava_excluindo_cheques(bool entrada, const std::function<void()>& antes) {
    db::ClientDataSet& cheques = abre_cheques_nota(cdsnota_fiscal_venda, entrada);
    if (antes) {
        antes();
    }
    exclui_cheques_pendentes(cheques);
    // Hung on the record for this save only.
    db::ClientDataSet*& destino = entrada ? cheque_emitido_aux : cheque_recebido_aux;
    // Puts the previous pointer back when the routine ends, even by an exception, so a later save
    // does not apply these cheques again. `anterior` copies the pointer before it is replaced
    // below.
    struct Solta {
        db::ClientDataSet*& destino;
        db::ClientDataSet* anterior;
        ~Solta() { destino = anterior; }
    } solta{destino, destino};
    destino = &cheques;
    grava_nota_fiscal_venda();
    // The dataset is shared, and deletions left waiting in it after a failed save could go out
    // with another one.
    if (erro_gravacao) {
        cheques.cancelUpdates();
    }
}

void NotaFiscalVenda::grava_nota_fiscal_venda() {
    erro_gravacao = false;
    // The cheque pointers may be null and a dataset may be closed; both count as having nothing to
    // save.
    const auto pendente = [](db::ClientDataSet* ds) { return ds && ds->active() && ds->changeCount() > 0; };
    std::vector<db::ClientDataSet*> todos = gravar_antes;
    const std::size_t primeiro = todos.size();  // the header's place
    // The order is a rule: what must exist first, then the header that fixes the number, then the
    // lines that take it, and the cheques last. The places after `primeiro` must match the entries
    // of `antes` below.
    todos.insert(todos.end(), {&cdsnota_fiscal_venda, &cdsit_nota_venda_produto, &cdsit_nota_venda_servico,
                               &cdsit_nota_venda_referenciada, cheque_recebido_aux, cheque_emitido_aux});
    bool algum = false;
    for (db::ClientDataSet* ds : todos) {
        algum = algum || pendente(ds);
    }
    // Leaving here keeps `erro_gravacao` false, so saving without changes counts as a success.
    if (!algum) {
        return;
    }
    // One step for each dataset from the header on, in the same order; the cheques have none. With
    // two datasets in `gravar_antes`, `primeiro` is 2 and index 3 runs the product lines' step. A
    // dataset put between these needs an entry at the same place here.
    std::vector<std::function<void()>> antes{
        [this] {
            db::ClientDataSet& n = cdsnota_fiscal_venda;
            // The products' rows are taken before the digests are read and before the status
            // change reaches the stock trigger, so the locks come in the agreed order.
            if (move_estoque(n)) {
                reserva_produtos(firebird_, cdsit_nota_venda_produto, n.fieldByName("SERIE").value(),
                                 estado_registro_nota == 1 ? db::Value(0) : n.fieldByName("NUMERO").value());
            }
            listaHashNota();
            // The check comes before the changes are applied: afterwards the rows would already
            // hold the new values.
            verifica_hash_registros(firebird_);
        },
        [this] { listaHashItens(cdsit_nota_venda_produto, "MOV_IT_NOTA_VENDA_PRODUTO"); verifica_hash_registros(firebird_); },
        [this] { listaHashItens(cdsit_nota_venda_servico, "MOV_IT_NOTA_VENDA_SERVICO"); verifica_hash_registros(firebird_); },
        [this] {
            listaHashItens(cdsit_nota_venda_referenciada, "MOV_IT_NOTA_VENDA_REFERENCIADA");
            verifica_hash_registros(firebird_);
        },
    };
    EtapasGravacao etapas;
    etapas.antesAplicar = [&](std::size_t i) {
        if (i >= primeiro && i - primeiro < antes.size()) {
            antes[i - primeiro]();
        }
    };
    // Once a dataset is applied, the digests of the rows listed for it are written again from
    // their new contents. Datasets that go before the header, and the cheques, are passed over.
    etapas.depoisAplicar = [&](std::size_t i) {
        if (i < primeiro) {
            return;
        }
        i -= primeiro;
        if (i == 0 && estado_registro_nota == 1) {
            // Its number is known only now.
            registros_hash.insert(registros_hash.begin(),
                                  entrada("MOV_NOTA_FISCAL_VENDA", {{"SERIE", serie_documento},
                                                                    {"NUMERO", QString::number(numero_documento)}}));
        }
        if (i < antes.size()) {
            grava_hash_registros(firebird_);
        }
    };
    etapas.antesConfirmar = [this] {
        // The caller's last step runs inside the save, after everything was applied and before the
        // commit; an unset function is skipped, as calling it would throw.
        if (antes_confirmar_gravacao) {
            antes_confirmar_gravacao();
        }
    };
    // A new invoice's number is MAX + 1 read in the save, and every save writes the products'
    // digests (billing their stock too), which other workstations' saves write as well.
    erro_gravacao = !salva_alteracoes(firebird_, todos, RepeticaoGravacao{}, etapas);
}

}  // namespace zx
