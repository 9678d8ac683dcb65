#include "sales/acoes_nota_venda.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/biblioteca_relatorios.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "sales/devolucao_nota.h"
#include "sales/gera_nfe.h"
#include "sales/gerenciar_nfe.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/repasse_titulos.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <vector>

namespace zx {
namespace {

QString aspasAcao(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString colunaEmpresaAcao(const char* coluna) {
    return dm->qryempresa.fieldByName(coluna).asString();
}

QString valorAcao2(double v) {
    return ui::formataNumero(v, QStringLiteral("0.00"));
}

// The document handed over in the login state already has receivable titles.
bool documentoTemTitulosReceber() {
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 NUMERO FROM PRO_MOV_CONTAS_RECEBER('Vencimentos', :EMPRESA, :CAIXA, :DOCUMENTO, "
                     ":CLIENTE, :NUMERO, :SERIE, NULL)");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = documento_referencia;
    st.param("DOCUMENTO") = tipo_documento;
    st.param("CLIENTE") = cliente_selecionado;
    st.param("NUMERO") = numero_documento;
    st.param("SERIE") = serie_documento.trimmed().toInt();
    st.execute();
    return st.next() && st.field(0).asInteger() >= 1;
}

}  // namespace

TextosLegaisNota textos_legais_nota(db::ClientDataSet& nota) {
    TextosLegaisNota t;
    const auto v = [&](const char* c) { return nota.fieldByName(c).asFloat(); };
    const int legislacao = nota.fieldByName("LEGISLACAO").asInteger();
    if (legislacao > 0) {
        db::Statement st(dm->Firebird,
                         "SELECT DESCRICAO FROM CAD_LEGISLACAO WHERE EMPRESA = :EMPRESA AND "
                         "CADASTRO = :CADASTRO",
                         dm->Firebird.openTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = legislacao;
        st.execute();
        t.legislacao = (st.next() ? st.field(0).asString() : QString()) + QStringLiteral("; ;\r\n");
    }
    if (nota.fieldByName("REGIME_TRIBUTARIO").asInteger() == 1) {
        t.simples_nacional = QStringLiteral(
            "EMPRESA OPTANTE SIMPLES NACIONAL \r\nNAO GERA DIREITO A CREDITO FISCAL DE ISS E IPI ");
        if (v("VALOR_DEBITO_ICMS") > 0) {
            t.simples_nacional +=
                QStringLiteral("\r\nPERMITE O APROV. DO CREDITO DE ICMS NO VALOR DE RS ") +
                valorAcao2(v("VALOR_DEBITO_ICMS")) + QStringLiteral("\r\nCORRESP. A ALIQUOTA ") +
                valorAcao2(dm->qryempresa.fieldByName("ALIQUOTA_ICMS_SIMPLES_NACIONAL").asFloat()) +
                QStringLiteral("% NOS TERMOS DO ART.23 DA LC N 123.");
        }
        t.simples_nacional += QStringLiteral("; ;\r\n");
    }
    if (v("VALOR_DEBITO_SUBST_TRIBUTARIA") > 0) {
        t.substituicao_tributaria = QStringLiteral("BASE DE CALCULO DOS ITENS COM ST RS  ") +
                                    valorAcao2(v("BASE_DEBITO_SUBST_TRIBUTARIA")) +
                                    QStringLiteral("  VALOR DO ICMS DA ST RS  ") +
                                    valorAcao2(v("VALOR_DEBITO_SUBST_TRIBUTARIA")) +
                                    QStringLiteral("; ;");
    }
    return t;
}

int obtem_numero_lote_nfe(const QString& modelo) {
    QString tipo = QStringLiteral("NF"), status = QStringLiteral("NFE Gerada");
    if (modelo == QLatin1String("NFCe")) {
        tipo = QStringLiteral("NFC");
        status = QStringLiteral("NFCE Gerada");
    } else if (modelo == QLatin1String("NFSe")) {
        tipo = QStringLiteral("NFS");
        status = QStringLiteral("NFSE Gerada");
    }
    const auto maior = [&](bool por_status) {
        db::Statement st(
            dm->Firebird,
            std::string("SELECT MAX(NUMERO_LOTE_NFE) NUMERO FROM MOV_NOTA_FISCAL_VENDA "
                        "WHERE EMPRESA = :EMPRESA AND TIPO_NOTA = :TIPO_NOTA") +
                (por_status ? " AND STATUS = :STATUS" : ""),
            dm->Firebird.openTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("TIPO_NOTA") = tipo;
        if (por_status) {
            st.param("STATUS") = status;
        }
        st.execute();
        return st.next() ? st.field(0).asInteger() : 0;
    };
    const int aguardando = maior(true);
    return aguardando > 0 ? aguardando : maior(false) + 1;
}

AcoesNotaVenda::AcoesNotaVenda(NotaFiscalVenda& nota, JanelaNotaVenda janela)
    : nf_(nota), j_(std::move(janela)) {}

QString AcoesNotaVenda::status() const {
    return nf_.cdsnota_fiscal_venda.fieldByName("STATUS").asString();
}

// Reads the shown invoice again by its key; right after a save of a new invoice
// (`mantem_numero_novo` in state 1) by the definitive number the save left.
bool AcoesNotaVenda::releNota(bool mantem_numero_novo) {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    serie_documento = n.fieldByName("SERIE").asString();
    if (!(mantem_numero_novo && nf_.estado_registro_nota == 1)) {
        numero_documento = n.fieldByName("NUMERO").asInteger();
    }
    if (j_.rele) {
        j_.rele();
    } else {
        nf_.abre(serie_documento.toInt(), numero_documento);
    }
    return !n.isEmpty() && n.fieldByName("NUMERO").asInteger() > 0;
}

// The window's kind; without one, the menu's.
QString AcoesNotaVenda::modeloNota() const {
    const QString m = j_.modelo.isEmpty() ? modelo_documento_fiscal : j_.modelo;
    return m.isEmpty() ? QStringLiteral("NFe") : m;
}

// The re-read of an action: not found, it says so and the window is cleared.
bool AcoesNotaVenda::releNotaOuLimpa(bool mantem_numero_novo, const QString& mensagem) {
    if (releNota(mantem_numero_novo)) {
        return true;
    }
    mostra_mensagem(mensagem);
    if (j_.limpar) {
        j_.limpar();
    }
    return false;
}

// A refused action: the datasets drop their edits, the number takes the focus, the action ends.
void AcoesNotaVenda::recusa(const QString& mensagem) {
    mostra_mensagem(mensagem);
    for (db::ClientDataSet* ds :
         {&nf_.cdsnota_fiscal_venda, &nf_.cdsit_nota_venda_produto, &nf_.cdsit_nota_venda_servico,
          &nf_.cdsit_nota_venda_referenciada}) {
        if (ds->active()) {
            ds->cancel();
        }
    }
    if (j_.foca) {
        j_.foca(QStringLiteral("edtnumero"));
    }
    throw Abort();
}

// A status change: the lock is tested (it throws when another workstation holds the invoice)
// and let go at once, then the header is edited.
void AcoesNotaVenda::editaBloqueado() {
    if (j_.bloqueia) {
        j_.bloqueia();
    }
    if (j_.libera) {
        j_.libera();
    } else {
        libera_bloqueio_registro();
    }
    if (j_.libera_edicao) {
        j_.libera_edicao();
    }
    nf_.cdsnota_fiscal_venda.edit();
}

// Opens a window of a later subsystem by name. Until it is in the build the step says so; with
// `espera_resposta` the action waiting for its answer then stops.
bool AcoesNotaVenda::abreJanela(const QString& tela, const QString& legenda, bool espera_resposta) {
    if (abreTela(tela, j_.janela)) {
        return true;
    }
    mostra_mensagem(
        QStringLiteral("A tela ") + aspasAcao(legenda) +
        QStringLiteral(" não está disponível nesta versão do sistema.") +
        (espera_resposta ? QStringLiteral(" A operação não foi realizada.") : QString()));
    if (espera_resposta) {
        throw Abort();
    }
    return false;
}

void AcoesNotaVenda::apos_gravacao() {
    // A failed apply was shown and logged; the changes stay in the window to be saved again.
    if (nf_.erro_gravacao) {
        return;
    }
    const QString s = status();
    const QString modelo = modeloNota();
    const QString p = modelo == QLatin1String("NFCe")   ? QStringLiteral("NFCE ")
                      : modelo == QLatin1String("NFSe") ? QStringLiteral("NFSE ")
                                                        : QStringLiteral("NFE ");
    if (s == p + QStringLiteral("Pendente") || s == p + QStringLiteral("Gerada")) {
        btnvencimentoClick();
        gera_arquivo_xml_nota_fiscal();
        trata_devolucao_pedidos_venda();
    } else if (modelo == QLatin1String("NFe") && s == QLatin1String("Pendente")) {
        btnvencimentoClick();
        fatura_nota_fiscal_venda();
        // A billing whose apply failed leaves "Faturada" only in the window: nothing to print.
        const bool faturada = !nf_.erro_gravacao && status() == QLatin1String("Faturada");
        trata_devolucao_pedidos_venda();
        if (faturada && j_.imprimir) {
            j_.imprimir();
        }
    }
}

void AcoesNotaVenda::gera_arquivo_xml_nota_fiscal() {
    if (colunaEmpresaAcao("UTILIZA_NFE") != QLatin1String("2")) {
        return;
    }
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const QString modelo = modeloNota();
    const QString s = status();
    const bool pendente = s == QLatin1String("NFE Pendente") ||
                          s == QLatin1String("NFCE Pendente") ||
                          s == QLatin1String("NFSE Pendente");
    if (!mostra_confirmacao(
            pendente ? QStringLiteral("Desejas Gerar o Arquivo XML da Nota Fiscal ?")
                     : QStringLiteral(
                           "A Nota Fiscal já se Encontra com o Arquivo XML Gerado. Desejas Gerar o "
                           "Arquivo XML Novamente ?"))) {
        return;
    }
    fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
    if (modelo == QLatin1String("NFe")) {
        // A certificate that expires today still signs today.
        const QDate vencimento =
            QDateTime::fromSecsSinceEpoch(componente.ProvedorSSL().CertDataVenc()).date();
        if (relogio().date() > vencimento) {
            mostra_mensagem(
                QStringLiteral("Certificado digital vencido desde ") +
                vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(
                    ".\rEntre em contato com a contabilidade solicitando um novo certificado."));
            return;
        }
    }
    const bool tem_referenciada = j_.tem_referenciada
                                      ? j_.tem_referenciada()
                                      : nf_.cdsit_nota_venda_referenciada.recordCount() > 0;
    if (colunaEmpresaAcao("EMITE_CF_ANTES_DE_IMPRIMIR_NF") == QLatin1String("2") &&
        !tem_referenciada && j_.cupom) {
        j_.cupom();
    }

    // Referenced documents.
    const auto falhaReferenciada = [&](const QString& mensagem) {
        if (!mensagem.isEmpty()) {
            mostra_mensagem(mensagem);
        }
        if (j_.foca) {
            j_.foca(QStringLiteral("edtmodelo_nota_referenciada"));
        }
        throw Abort();
    };
    const QString modelo_ref = n.fieldByName("MODELO_NOTA_REFERENCIADA").asString().trimmed();
    const bool complementar =
        n.fieldByName("FINALIDADE_EMISSAO_NFE").asString() == QLatin1String("Complementar");
    const QString sem_linha =
        QStringLiteral("A Nota Fiscal deverá ter uma Nota Fiscal Referenciada. Verifique...");
    const QString titulo_modelo = QStringLiteral("Modelo da Nota Referenciada");
    if (!complementar && modelo_ref.isEmpty()) {
        db::ClientDataSet itens;
        itens.cloneCursor(nf_.cdsit_nota_venda_produto);
        for (itens.first(); !itens.eof(); itens.next()) {
            nf_.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
            nf_.dspnatureza_operacao.param("CADASTRO") =
                itens.fieldByName("NATUREZA_OPERACAO").asString();
            nf_.dspnatureza_operacao.abre(nf_.qrynatureza_operacao);
            if (nf_.qrynatureza_operacao.fieldByName("USA_NOTA_FISCAL_REFERENCIADA").asString() ==
                QLatin1String("2")) {
                if (verifica_campo_nao_informado(modelo_ref, titulo_modelo)) {
                    falhaReferenciada({});
                }
                break;
            }
        }
    } else if (!complementar) {
        if (!QStringList{"01", "04", "2D", "55", "57"}.contains(modelo_ref)) {
            falhaReferenciada(QStringLiteral(
                "Modelo da Nota Referenciada Inválido. Somente é Possível Utilizar os Modelos 01, "
                "04, 2D, 55 e 57. Verifique..."));
        }
        if (nf_.cdsit_nota_venda_referenciada.recordCount() < 1) {
            falhaReferenciada(sem_linha);
        }
    } else {
        if (verifica_campo_nao_informado(modelo_ref, titulo_modelo)) {
            falhaReferenciada({});
        }
        if (!QStringList{"01", "04", "55", "57"}.contains(modelo_ref)) {
            falhaReferenciada(QStringLiteral(
                "Modelo da Nota Referenciada Inválido. Somente é Possível Utilizar os Modelos 01, "
                "04, 55 e 57. Verifique..."));
        }
        if (nf_.cdsit_nota_venda_referenciada.recordCount() < 1) {
            falhaReferenciada(sem_linha);
        }
    }

    const int serie = n.fieldByName("SERIE").asInteger();
    const int numero = n.fieldByName("NUMERO").asInteger();
    if (!gera_xml_nota_fiscal_eletronica(empresa_atual, serie, numero, modelo)) {
        return;
    }
    QString identificacao, arquivo_xml;
    if (modelo != QLatin1String("NFSe")) {
        fiscal::NotaFiscal& documento = componente.NotasFiscais.ObtemItem(0);
        const QString chave = QString::fromStdString(documento.NFe.infNFe.Id).right(44);
        identificacao = chave + QStringLiteral("-nfe.xml");
        // Where the component wrote it when signing.
        const QString caminho = QString::fromStdString(documento.NomeArquivoXML.empty()
                                                           ? documento.CalculaNomeArquivoCompleto()
                                                           : documento.NomeArquivoXML);
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            mostra_mensagem(QStringLiteral("Arquivo XML da Nota Fiscal não Encontrado: ") +
                            caminho + QStringLiteral(". Verifique..."));
            return;
        }
        arquivo_xml = QString::fromUtf8(f.readAll());
    }
    editaBloqueado();
    if (modelo == QLatin1String("NFSe")) {
        n.fieldByName("STATUS").setAsString(QStringLiteral("NFSE Gerada"));
        n.fieldByName("NUMERO_LOTE_NFE").setValue(numero);
        n.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").setAsString(QString());
        n.fieldByName("ARQUIVO_XML_NFE").setAsString(xml_nfse);
    } else {
        n.fieldByName("STATUS").setAsString(modelo == QLatin1String("NFCe")
                                                ? QStringLiteral("NFCE Gerada")
                                                : QStringLiteral("NFE Gerada"));
        n.fieldByName("NUMERO_LOTE_NFE").setValue(obtem_numero_lote_nfe(modelo));
        n.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").setAsString(identificacao);
        n.fieldByName("ARQUIVO_XML_NFE").setAsString(arquivo_xml);
    }
    n.post();
    nf_.grava_nota_fiscal_venda();
    if (nf_.erro_gravacao) {
        // The file was written, but the invoice still says it was not generated.
        mostra_mensagem(
            QStringLiteral("O Arquivo XML foi gerado, porém a Nota Fiscal não foi gravada. "
                           "Gere o Arquivo XML novamente. Verifique..."));
        return;
    }
    mostra_mensagem(QStringLiteral("Arquivo XML gerado com sucesso!"));
}

void AcoesNotaVenda::trata_devolucao_pedidos_venda() {
    // The return is stored: what its save had to mark is done.
    nf_.antes_confirmar_gravacao = nullptr;
    atualiza_pedidos_venda_devolucao(nf_, j_.janela);
}

void AcoesNotaVenda::fatura_nota_fiscal_venda() {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    if (!mostra_confirmacao(QStringLiteral("Desejas Faturar a Nota Fiscal de ") +
                            n.fieldByName("NOME_CLIENTE").asString() + QStringLiteral(" ?"))) {
        return;
    }
    if (colunaEmpresaAcao("EMITE_CF_ANTES_DE_IMPRIMIR_NF") == QLatin1String("2") && j_.cupom) {
        j_.cupom();
    }
    editaBloqueado();
    n.fieldByName("STATUS").setAsString(QStringLiteral("Faturada"));
    const TextosLegaisNota t = textos_legais_nota(n);
    n.fieldByName("OBSERVACAO_LEGISLACAO")
        .setAsString(t.legislacao + t.simples_nacional + t.substituicao_tributaria);
    n.post();
    nf_.grava_nota_fiscal_venda();
}

void AcoesNotaVenda::btnvencimentoClick() {
    if (!releNotaOuLimpa(
            true,
            QStringLiteral("Nota Fiscal de Venda não Informado ou Inexistente. Verifique..."))) {
        return;
    }
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const bool entrada = n.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2");
    const QString s = status();
    if (QStringList{"NFE Cancelada", "NFE Inutilizada", "NFCE Cancelada", "NFCE Inutilizada",
                    "NFSE Cancelada", "Cancelada"}
            .contains(s)) {
        recusa(QStringLiteral("Nota Fiscal com Status ") + aspasAcao(s) +
               (entrada ? QStringLiteral(". Impossível Gerar o Contas a Pagar")
                        : QStringLiteral(". Impossível Gerar o Contas a Receber")));
    }
    const int numero = n.fieldByName("NUMERO").asInteger();
    numero_documento = numero;
    serie_documento = n.fieldByName("SERIE").asString();
    data_emissao_documento =
        n.fieldByName("EMISSAO").asDate().toString(QStringLiteral("dd/MM/yyyy"));
    valor_total_documento = n.fieldByName("TOTAL_NOTA").asFloat();
    descricao_titulo = n.fieldByName("PLANO_CONTAS").asString();
    centro_custo_selecionado = n.fieldByName("CENTRO_CUSTO").asInteger();
    observacao_documento.clear();
    vendedor_selecionado = n.fieldByName("VENDEDOR").asInteger();
    instrucao_cobranca_selecionada = n.fieldByName("INSTRUCAO_COBRANCA").asInteger();
    if (entrada) {
        tipo_documento = QStringLiteral("NE");
        fornecedor_selecionado = n.fieldByName("CLIENTE").asInteger();
        historico_titulo = QStringLiteral("NE ") + QString::number(numero);
        // Only the purchase invoice numbers card instalments by its own record; a number left
        // by the last registration window would file them elsewhere.
        codigo_registro_atual = 0;
        abreJanela(QStringLiteral("frmmov_contas_pagar_condicao_pagamento"),
                   QStringLiteral("Condição de Pagamento"), false);
        return;
    }
    documento_referencia = QStringLiteral("NF");
    tipo_documento = QStringLiteral("NF");
    const int convenio = n.fieldByName("CONVENIO").asInteger();
    cliente_selecionado = convenio > 0 ? convenio : n.fieldByName("CLIENTE").asInteger();
    historico_titulo = QStringLiteral("NOTA FISCAL Nº ") + QString::number(numero);
    nf_.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    nf_.dspnatureza_operacao.param("CADASTRO") = n.fieldByName("NATUREZA_OPERACAO_01").asString();
    nf_.dspnatureza_operacao.abre(nf_.qrynatureza_operacao);
    if (nf_.qrynatureza_operacao.fieldByName("GERA_DUPLICATA").asString() == QLatin1String("2")) {
        // The payment condition shows the due-date list itself when the titles exist; until it is
        // in the build, the invoice opens the list straight away.
        if (!telaRegistrada(QStringLiteral("frmmov_contas_receber_condicao_pagamento")) &&
            documentoTemTitulosReceber()) {
            abreJanela(QStringLiteral("frmmov_contas_receber_vencimentos"), QStringLiteral("Consulta dos Vencimentos"),
                       false);
            return;
        }
        abreJanela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"),
                   QStringLiteral("Condição de Pagamento"), false);
    }
}

void AcoesNotaVenda::btncancelarClick() {
    if (!releNotaOuLimpa(
            false,
            QStringLiteral("Nota Fiscal da Venda não Informado ou Inexistente. Verifique..."))) {
        return;
    }
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const QString s = status();
    if (s != QLatin1String("Faturada") && s != QLatin1String("NFSE Autorizada") &&
        s != QLatin1String("NFE Autorizada")) {
        recusa(QStringLiteral("Nota Fiscal com Status ") + aspasAcao(s) +
               QStringLiteral(". Impossível Cancelar a referida Nota Fiscal."));
    }
    if (!verifica_senha_prevencao(nf_.estado_registro_nota != 0)) {
        return;
    }
    const bool entrada = n.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2");
    const QString nome = n.fieldByName("NOME_CLIENTE").asString();
    if (!mostra_confirmacao(
            entrada ? QStringLiteral("Cancelando a Nota Fiscal do fornecedor ") + nome +
                          QStringLiteral("\ro sistema irá estornar o estoque dos produtos e as "
                                         "parcelas do Contas a Pagar\r"
                                         "Deseja realmente cancelar a referida Nota Fiscal?")
                    : QStringLiteral("Cancelando a Nota Fiscal do Cliente ") + nome +
                          QStringLiteral("\ro sistema irá Estornar o Estoque dos Produtos e as "
                                         "Parcelas do Contas a Receber\r"
                                         "Desejas Realmente Cancelar a Referida Nota Fiscal ?"))) {
        return;
    }
    const QString vinculados = recusa_titulos_vinculados_nota(dm->Firebird, n, QStringLiteral("Cancelar"));
    if (!vinculados.isEmpty()) {
        mostra_mensagem(vinculados);
        return;
    }
    const TelaChequesNota gate = entrega_chave_cheques_nota(n);
    confirmado = false;
    abreJanela(gate.tela, gate.titulo, true);
    if (!confirmado) {
        return;
    }
    editaBloqueado();
    n.fieldByName("STATUS").setAsString(s == QLatin1String("NFSE Autorizada")
                                            ? QStringLiteral("NFSE Cancelada")
                                            : QStringLiteral("Cancelada"));
    n.post();
    // The status and the cheques go in one transaction.
    nf_.grava_excluindo_cheques(entrada);
    if (nf_.erro_gravacao) {
        return;
    }
    if (j_.limpar) {
        j_.limpar();
    }
}

// The paper invoice through the report library's routine, fetched by name.
void AcoesNotaVenda::imprime_nota_faturada() {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const int serie = n.fieldByName("SERIE").asInteger();
    const int numero = n.fieldByName("NUMERO").asInteger();
    documento_referencia = QStringLiteral("NF");
    tipo_documento = QStringLiteral("NF");
    cliente_selecionado = n.fieldByName("CLIENTE").asInteger();
    numero_documento = numero;
    serie_documento = QString::number(serie);
    chama_dll_relatorios<imprime_nota_fiscal_t>("imprime_nota_fiscal", empresa_atual, serie,
                                                numero);
}

// The stored invoice's DANFE: copies from the destination dialog, the NF-e's printer from the
// company's rule, the NFC-e's from its layout. True when it went to the printer.
bool AcoesNotaVenda::imprime_danfe() {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    quantidade_copias = 0;
    mostra_destino_danfe(j_.janela);
    if (!(quantidade_copias > 0)) {
        return false;
    }
    fiscal::ComponentesFiscais& k = fiscal::componentes_fiscais();
    k.ZxNFeDANFeRL1.DefineNumCopias(quantidade_copias);
    k.ZxNFeDANFeRL1.MostraPreview = false;
    k.ZxNFe1.NotasFiscais.Clear();
    const QString identificacao = n.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString();
    if (status() == QLatin1String("NFCE Autorizada")) {
        k.ZxNFe1.NotasFiscais.CarregaArquivo(
            (diretorio_servidor + QStringLiteral("/NF-e/Empresa_") +
             QStringLiteral("%1").arg(empresa_atual, 3, 10, QLatin1Char('0')) +
             QStringLiteral("/Autorizada/") + identificacao)
                .toStdString(),
            false);
    } else {
        k.ZxNFe1.NotasFiscais.CarregaArquivo(
            caminho_xml_nota(diretorio_servidor, empresa_atual, identificacao,
                             k.ZxNFe1.Configuracoes().Arquivos().SepararPorMes())
                .toStdString(),
            false);
        const QString impressora = escolhe_impressora_danfe(j_.janela);
        if (impressora.isEmpty()) {
            return false;
        }
        k.ZxNFeDANFeRL1.Impressora = impressora;
    }
    confirma_assinatura_nfe_carregada();
    k.ZxNFe1.NotasFiscais.ImprimeDANFE();
    return true;
}

// The stored invoice's DANFE written as PDF beside its XML and opened with its program.
void AcoesNotaVenda::visualiza_danfe() {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const QString identificacao =
        n.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString().trimmed();
    if (identificacao.isEmpty()) {
        // A paper invoice or an NFS-e has no DANFE.
        mostra_mensagem(QStringLiteral(
            "A Nota Fiscal não possui o Arquivo XML para a visualização do DANFE. Verifique..."));
        return;
    }
    fiscal::ComponentesFiscais& k = fiscal::componentes_fiscais();
    k.ZxNFeDANFeRL1.DefineNumCopias(1);
    k.ZxNFeDANFeRL1.MostraPreview = false;
    k.ZxNFe1.NotasFiscais.Clear();
    const QString xml = caminho_xml_nota(diretorio_servidor, empresa_atual, identificacao,
                                         k.ZxNFe1.Configuracoes().Arquivos().SepararPorMes());
    QFile::remove(xml.left(xml.size() - 3) + QStringLiteral("pdf"));
    if (!QFile::exists(xml) || !k.ZxNFe1.NotasFiscais.CarregaArquivo(xml.toStdString(), false)) {
        mostra_mensagem(QStringLiteral("Arquivo XML da Nota Fiscal não Encontrado: ") + xml +
                        QStringLiteral(". Verifique..."));
        return;
    }
    confirma_assinatura_nfe_carregada();
    k.ZxNFe1.NotasFiscais.ImprimeDANFEPDF();
    abre_arquivo_anexo(k.ZxNFeDANFeRL1.ArquivoPDF());
}

}  // namespace zx
