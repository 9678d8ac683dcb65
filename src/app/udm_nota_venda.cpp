// The sales invoice held by the data module: defaults of a new invoice and line, the line's
// taxes on every post, the header sums after it, and the save of the four datasets.
#include "app/regras_nfe.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"

#include "common/historico.h"
#include "common/mensagens.h"
#include "common/rotinas_sistema.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"

#include <QDate>
#include <QTime>


namespace zx {
namespace {

// Accepts anything that converts to db::Value, which lets the defaults below mix numbers, text,
// dates and null field values.
void poe(db::ClientDataSet& ds, const char* campo, const db::Value& v) {
    ds.fieldByName(campo).setValue(v);
}

}  // namespace

// Installs the chain of events behind an invoice. Opening the header opens its lines; posting a
// product line computes its taxes, copies the sums to the header and posts that, which
// recalculates the total. It must run before the first open, since the handlers do the loading and
// the calculations.
void Tdm::preparaNotaVenda() {
    dspnatureza_operacao.setSql(
        "SELECT * FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    dspaliquota_icms.setSql("SELECT ESTADO, ALIQUOTA_ICMS FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = :ESTADO");
    dspclassificacao_fiscal_aliquota.setSql(
        "SELECT CADASTRO, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO FROM CAD_IT_CLASSIFICACAO_FISCAL "
        "WHERE CADASTRO = :CADASTRO AND ESTADO = :ESTADO");
    // The destination's internal rate is its own row seen from itself; its FCP rate is on the
    // state's row.
    dspaliquota_icms_destino.setSql(
        "SELECT O.ESTADO, O.ESTADO_DESTINO, D.ALIQUOTA_DESTINO, A.ALIQUOTA_FCP "
        "FROM CAD_IT_ALIQUOTA_ICMS_ESTADO O "
        "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO A ON A.ESTADO = O.ESTADO_DESTINO "
        "LEFT OUTER JOIN CAD_IT_ALIQUOTA_ICMS_ESTADO D ON D.ESTADO = O.ESTADO_DESTINO "
        "AND D.ESTADO_DESTINO = O.ESTADO_DESTINO "
        "WHERE O.ESTADO = :ESTADO_ORIGEM AND O.ESTADO_DESTINO = :ESTADO_DESTINO");
    // The NCM_ aliases keep the rates of the fiscal classification apart from the columns P.*
    // brings. The outer join still returns a product without a classification, with those four
    // rates null.
    dspproduto.setSql(
        "SELECT P.*, C.ALIQUOTA_IMPOSTO_NACIONAL AS NCM_IMPOSTO_NACIONAL, "
        "C.ALIQUOTA_IMPOSTO_IMPORTACAO AS NCM_IMPOSTO_IMPORTACAO, "
        "C.ALIQUOTA_IMPOSTO_ESTADUAL AS NCM_IMPOSTO_ESTADUAL, "
        "C.ALIQUOTA_IMPOSTO_MUNICIPAL AS NCM_IMPOSTO_MUNICIPAL "
        "FROM CAD_PRODUTO P "
        "LEFT OUTER JOIN CAD_CLASSIFICACAO_FISCAL C ON C.CADASTRO = P.CLASSIFICACAO_FISCAL "
        "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
    dspcliente.setSql("SELECT * FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");

    // EMPRESA, SERIE and NUMERO form the key shared with the three line queries below; the
    // header's afterOpen passes the same values to them.
    MOV_NOTA_FISCAL_VENDA.setSql(
        "SELECT * FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO");
    cdsnota_fiscal_venda.setProvider(&MOV_NOTA_FISCAL_VENDA);
    MOV_IT_NOTA_VENDA_PRODUTO.setSql(
        "SELECT * FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE "
        "AND NUMERO = :NUMERO ORDER BY SEQ");
    cdsit_nota_venda_produto.setProvider(&MOV_IT_NOTA_VENDA_PRODUTO);
    MOV_IT_NOTA_VENDA_SERVICO.setSql(
        "SELECT * FROM MOV_IT_NOTA_VENDA_SERVICO WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE "
        "AND NUMERO = :NUMERO ORDER BY SEQ");
    cdsit_nota_venda_servico.setProvider(&MOV_IT_NOTA_VENDA_SERVICO);
    MOV_IT_NOTA_VENDA_REFERENCIADA.setSql(
        "SELECT * FROM MOV_IT_NOTA_VENDA_REFERENCIADA WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE "
        "AND NUMERO = :NUMERO ORDER BY SEQ");
    cdsit_nota_venda_referenciada.setProvider(&MOV_IT_NOTA_VENDA_REFERENCIADA);

    for (db::ClientDataSet* ds : {&cdsnota_fiscal_venda, &cdsit_nota_venda_produto, &cdsit_nota_venda_servico,
                                  &cdsit_nota_venda_referenciada}) {
        registra_tratamento_erro(*ds);
    }
    // Only the header's changes are audited.
    registra_historico_provider(MOV_NOTA_FISCAL_VENDA);
    // The number and NSU shown were read when the invoice started: another workstation may have
    // stored them since. A new invoice takes both again in the save's transaction, and its new
    // lines follow; a number taken meanwhile by another save makes the save run again.
    MOV_NOTA_FISCAL_VENDA.beforeUpdateRecord = [this, audita = MOV_NOTA_FISCAL_VENDA.beforeUpdateRecord](
                                                   db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind,
                                                   bool& aplicado) {
        if (kind == db::UpdateKind::Insert) {
            // The number depends on the series stored in the delta, not on the series now in the
            // company's record, so an invoice keeps the series it was started with.
            delta.setNewValue("NUMERO",
                              regras_nfe().gera_proximo_numero_nota_fiscal_venda(delta.newValue("SERIE").asInteger()));
            delta.setNewValue("NSU_NOTA_FISCAL", obtem_proximo_nsu_nota_fiscal(Firebird));
        }
        // The earlier handler was copied into audita before this one replaced it, so the history
        // registration has to come first. It is called after the two assignments so that the audit
        // sees the number and NSU actually being stored.
        audita(p, delta, kind, aplicado);
    };
    // Inserted lines take the number from the header dataset when they are applied, which relies
    // on the header being applied before them. Changed and deleted lines keep their key.
    for (db::Provider* p : {&MOV_IT_NOTA_VENDA_PRODUTO, &MOV_IT_NOTA_VENDA_SERVICO, &MOV_IT_NOTA_VENDA_REFERENCIADA}) {
        p->beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            if (kind == db::UpdateKind::Insert) {
                delta.setNewValue("NUMERO", cdsnota_fiscal_venda.fieldByName("NUMERO").value());
            }
        };
    }

    // Loads the lines of whichever invoice was just opened. With an empty header they are opened
    // for series 0 and number 0, so the datasets are still open and can take lines once a new
    // invoice is started.
    cdsnota_fiscal_venda.afterOpen = [this](db::ClientDataSet& nota) {
        const int serie = nota.isEmpty() ? 0 : nota.fieldByName("SERIE").asInteger();
        const int numero = nota.isEmpty() ? 0 : nota.fieldByName("NUMERO").asInteger();
        for (auto [provider, ds] : {std::pair{&MOV_IT_NOTA_VENDA_PRODUTO, &cdsit_nota_venda_produto},
                                    std::pair{&MOV_IT_NOTA_VENDA_SERVICO, &cdsit_nota_venda_servico},
                                    std::pair{&MOV_IT_NOTA_VENDA_REFERENCIADA, &cdsit_nota_venda_referenciada}}) {
            // Closed first so that the open below runs the query again with the new key instead of
            // keeping the previous invoice's lines.
            ds->close();
            provider->param("EMPRESA") = empresa_atual;
            provider->param("SERIE") = serie;
            provider->param("NUMERO") = numero;
            ds->open();
        }
    };

    // Besides filling the row, this sets the module's serie_documento and documento_referencia, so
    // starting a new invoice changes state outside the dataset.
    cdsnota_fiscal_venda.onNewRecord = [this](db::ClientDataSet& nota) {
        serie_documento = qryempresa.fieldByName("SERIE_NOTA_FISCAL_VENDA").asString().trimmed();
        documento_referencia = QStringLiteral("NF");
        bool serieValida = false;
        // Empty or non-numeric text such as "1A" gives 0 with the flag false, while "001" gives
        // series 1. The flag tells a failed conversion from a real 0.
        const int serie = serie_documento.toInt(&serieValida);
        // A company without a series would fail on a bare conversion: say what is missing.
        if (!serieValida) {
            mostra_mensagem(QStringLiteral("Série da Nota Fiscal de Venda não Informada no Cadastro da Empresa. "
                                           "Verifique..."),
                            true);
        }
        poe(nota, "EMPRESA", empresa_atual);
        poe(nota, "SERIE", serie);
        poe(nota, "NUMERO", regras_nfe().gera_proximo_numero_nota_fiscal_venda(serie));
        poe(nota, "NSU_NOTA_FISCAL", obtem_proximo_nsu_nota_fiscal(Firebird));
        // The zero in PERCENTUAL_DESCONTO_CLIENTE matters to the lines: until a discount is
        // entered, new lines start with none.
        for (const char* c : {"PERCENTUAL_DESCONTO_CLIENTE", "VALOR_PRODUTOR", "PERCENTUAL_FUNDO_RURAL", "ALIQUOTA_ISS",
                              "BASE_ISS", "VALOR_ISS", "TOTAL_SERVICO", "BASE_CALCULO_IMPORTACAO", "VALOR_IMPORTACAO",
                              "TOTAL_IMPORTACAO_INVOICE", "TOTAL_IMPORTACAO_REAL"}) {
            poe(nota, c, 0.0);
        }
        poe(nota, "EMISSAO", QDate::currentDate());
        poe(nota, "DATA_SAIDA", QDate::currentDate());
        // Stored as text in 24-hour form without seconds, so five past two in the afternoon
        // becomes "14:05".
        poe(nota, "HORA_SAIDA", QTime::currentTime().toString(QStringLiteral("hh:mm")));
        // These flags are text, not numbers or booleans; code testing them has to compare with a
        // string.
        for (const char* c : {"NOTA_FISCAL_ENTRADA", "NOTA_FISCAL_PRODUTOR", "NOTA_COMPLEMENTO_ICMS",
                              "NOTA_FISCAL_IMPRESSA", "COMUNICADO_ENVIO_NFE_POR_EMAIL", "ENTREGUE_CLIENTE",
                              "ENTREGUE_TRANSPORTADORA", "DEVOLVIDO", "RETORNO_PRODUTO_COM_DEFEITO"}) {
            poe(nota, c, "1");
        }
        for (const char* c : {"FRETE_PAGO_PELO_DESTINATARIO", "UTILIZAR_PRECO_PROMOCAO", "NOTA_VENDA_CONSUMIDOR_FINAL"}) {
            poe(nota, c, "2");
        }
        poe(nota, "FINALIDADE_EMISSAO_NFE", "Normal");
        poe(nota, "FORMA_EMISSAO_NFE", "Normal");
        poe(nota, "TIPO_NOTA_FISCAL", "Produto");
        poe(nota, "STATUS", "NFE Pendente");
        poe(nota, "CENTRO_CUSTO", 1);
        poe(nota, "MODELO_DOCUMENTO_FISCAL", "55");
        poe(nota, "SITUACAO_DOCUMENTO_FISCAL", 0);
        poe(nota, "TIPO_NOTA", "NF");
        for (const char* c : {"PLACA_REBOQUE", "UF_PLACA_REBOQUE", "PLACA", "UF_PLACA", "NOME_MOTORISTA",
                              "DOCUMENTO_MOTORISTA"}) {
            poe(nota, c, QString());
        }
        const auto empresa = [this](const char* c) { return qryempresa.fieldByName(c).value(); };
        poe(nota, "ESPECIE", empresa("ESPECIE_NOTA_FISCAL_VENDA"));
        poe(nota, "MARCA", empresa("MARCA_NOTA_FISCAL_VENDA"));
        poe(nota, "PLANO_CONTAS", empresa("PLANO_CONTAS_NFE"));
        // Keeps null as null, so a setting the company never filled in does not become a number on
        // the invoice. Both branches are written as db::Value because the conditional needs one
        // common type.
        const auto inteiro = [](const db::Value& v) { return v.isNull() ? db::Value() : db::Value(v.asInteger()); };
        poe(nota, "INDICADOR_FORMA_PAGAMENTO", inteiro(empresa("FORMA_PAGAMENTO_NFE")));
        poe(nota, "MODALIDADE_FRETE", inteiro(empresa("MODALIDADE_FRETE_NFE")));
        poe(nota, "REGIME_TRIBUTARIO", inteiro(empresa("REGIME_TRIBUTARIO_NOTA_VENDA")));
        // No XML exists yet: an empty key would match another invoice's search.
        nota.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").clear();
    };

    // Runs on every post of the header, including the one made after a line changes. TOTAL_NOTA is
    // always recalculated here, so a value written to it beforehand is lost.
    cdsnota_fiscal_venda.beforePost = [](db::ClientDataSet& nota) {
        // A key made only of spaces counts as empty and is stored as null, which keeps the rule
        // set for new invoices when a window writes blank text into the field.
        const QString blank = nota.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString();
        if (blank.trimmed().isEmpty()) {
            nota.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").clear();
        }
        poe(nota, "TOTAL_NOTA", calcula_total_nota(nota));
    };

    // The dataset is reopened for each invoice, but the sums are created only once; the member
    // flag stops a second open from adding them again. Without a SEQ field nothing is created and
    // the flag stays false, leaving it to a later open.
    cdsit_nota_venda_produto.afterOpen = [this](db::ClientDataSet& it) {
        if (it.findField("SEQ") && !temAgregadosItens_) {
            temAgregadosItens_ = true;
            cria_somas_itens_nota(it);
        }
    };

    // The key comes from the header's current row, so the header must be open and positioned on
    // the invoice before a line is added.
    cdsit_nota_venda_produto.onNewRecord = [this](db::ClientDataSet& it) {
        poe(it, "EMPRESA", empresa_atual);
        poe(it, "SERIE", cdsnota_fiscal_venda.fieldByName("SERIE").value());
        poe(it, "NUMERO", cdsnota_fiscal_venda.fieldByName("NUMERO").value());
        // The aggregate is null while there are no lines, which gives 1; with a value of 7 the new
        // line gets 8.
        const db::Value seq = it.aggregateByName("SEQUENCIA").value();
        poe(it, "SEQ", seq.isNull() ? 1 : seq.asInteger() + 1);
        const double desconto = cdsnota_fiscal_venda.fieldByName("PERCENTUAL_DESCONTO_CLIENTE").asFloat();
        // Both conditions are needed: the company setting must be "2" and the header's discount
        // above zero. A discount of 3.33333 then reaches the line as 3.3333.
        if (qryempresa.fieldByName("USA_DESCONTO_CLIENTE_VENDA").asString() == QLatin1String("2") && desconto > 0) {
            poe(it, "PERCENTUAL_DESCONTO", arredonda_valor(desconto, 4));
        } else {
            poe(it, "PERCENTUAL_DESCONTO", 0.0);
        }
    };

    // Product and operation are read again on every post, because the line may have been given
    // other codes since the last one. Both queries must be open before the calculation, which
    // receives them by reference.
    cdsit_nota_venda_produto.beforePost = [this](db::ClientDataSet& it) {
        dspproduto.param("EMPRESA") = empresa_atual;
        dspproduto.param("CADASTRO") = it.fieldByName("PRODUTO").asInteger();
        dspproduto.abre(qryproduto);
        dspnatureza_operacao.param("EMPRESA") = empresa_atual;
        dspnatureza_operacao.param("CADASTRO") = it.fieldByName("NATUREZA_OPERACAO").asString();
        dspnatureza_operacao.abre(qrynatureza_operacao);
        // The customer is passed as a function, not a dataset, so its query runs only if the
        // calculation asks for it, and then with the client the header has at that moment.
        const FontesItemNota fontes{it, cdsnota_fiscal_venda, qryproduto, qrynatureza_operacao, qryempresa,
                                    [this]() -> db::ClientDataSet& {
                                        dspcliente.param("CADASTRO") =
                                            cdsnota_fiscal_venda.fieldByName("CLIENTE").asInteger();
                                        dspcliente.abre(qrycliente);
                                        return qrycliente;
                                    }};
        // Being inside beforePost, what this writes to the line goes in with the same post and is
        // already there when the sums are taken.
        calcula_tributos_item_nota(fontes);
    };

    // The sums are copied before the post because the header's beforePost works out TOTAL_NOTA
    // from them. The post only reaches the client dataset; the database is written by
    // grava_nota_fiscal_venda.
    const auto somaNota = [this](db::ClientDataSet& it) {
        copia_somas_itens_nota(it, cdsnota_fiscal_venda, 2, true);
        cdsnota_fiscal_venda.post();
    };
    cdsit_nota_venda_produto.afterPost = somaNota;
    // Deleting a line triggers no post, so without this the header would keep the amounts of the
    // removed line.
    cdsit_nota_venda_produto.afterDelete = somaNota;
}

// The header is closed before its parameters change, and opening it loads the three line datasets
// through afterOpen. A number that does not exist leaves an empty header and is not reported here.
void Tdm::abre_nota_fiscal_venda(int serie, int numero) {
    cdsnota_fiscal_venda.close();
    MOV_NOTA_FISCAL_VENDA.param("EMPRESA") = empresa_atual;
    MOV_NOTA_FISCAL_VENDA.param("SERIE") = serie;
    MOV_NOTA_FISCAL_VENDA.param("NUMERO") = numero;
    cdsnota_fiscal_venda.open();
}

bool Tdm::grava_nota_fiscal_venda() {
    RepeticaoGravacao repeticao;
    // Points to the header as the dataset whose number may collide, which is what lets the save be
    // repeated with a newly taken number.
    repeticao.numerado = &cdsnota_fiscal_venda;
    // The header stays first in the list because the insert handlers of the lines read its number.
    // The result of the save is returned unchanged, so the caller has to check it.
    return salva_alteracoes(Firebird,
                            {&cdsnota_fiscal_venda, &cdsit_nota_venda_produto, &cdsit_nota_venda_servico,
                             &cdsit_nota_venda_referenciada},
                            repeticao);
}

}  // namespace zx
