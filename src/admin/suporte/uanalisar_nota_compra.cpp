/*
 * Lists the current company's purchase NF-e that have no payable title yet and, on request,
 * creates the titles from the stored XML and marks the invoices as "Lançada". The filter joins its
 * conditions to a base query that the constructor has cut in two, and opens the dataset behind the
 * grid. The correction needs that list: it copies the rows to memory, then for each invoice checks
 * the XML file, loads it, fills three datasets and applies them together. Invoices refused on the
 * way are gathered for one message, and the filter runs again at the end.
 */
#include "admin/suporte/uanalisar_nota_compra.h"

#include "admin/suporte/campo_pessoa_filtro.h"
#include "admin/suporte/controles_suporte.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivo_limitado.h"
#include "common/arquivos_processos.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/condicao_pagamento_comum.h"
#include "fiscal/config/autenticidade_documento.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/leitor.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/modelo_grade.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <map>
#include <optional>
#include <vector>

namespace zx::admin::suporte {

namespace analisar_nota_compra {

// Serves as both the window's object name and the key under which the screen is registered.
const QString kTela = QStringLiteral("frmanalisar_nota_compra");
const QString kTitulo = QStringLiteral("Analisar Notas Fiscais de Compra");

// The constructor cuts this text at its first "ORDER BY" and filtra() puts a WHERE in the gap, so
// it must have neither a WHERE of its own nor an earlier ORDER BY, such as one in a subquery. The
// outer joins keep invoices whose supplier or city is not registered.
const char* const kConsulta =
    R"sql(SELECT N.EMPRESA, N.NUMERO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL, N.MODELO_DOCUMENTO_FISCAL, N.EMISSAO, N.FORNECEDOR, F.NOME AS NOME_FORNECEDOR, N.STATUS, N.CHAVE_ACESSO, N.IDENTIFICACAO_ARQUIVO_XML, N.TOTAL_PRODUTO, N.TOTAL_NOTA, N.NATUREZA_OPERACAO, C.NOME AS CIDADE_FORNECEDOR, C.ESTADO AS ESTADO_FORNECEDOR, N.RECEBIMENTO FROM MOV_NOTA_FISCAL_COMPRA N LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = F.CIDADE ORDER BY N.EMPRESA, N.NUMERO)sql";

// The parent widget owns the box. Its state is set before the constructor connects any signal, so
// no handler runs because of it.
QCheckBox* caixa(QWidget* pai, const char* nome, const QString& legenda, bool marcada) {
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}



// The invoice of a listed row, read before the list is filtered again.
struct NotaCompra {
    // The internal number: with EMPRESA it finds the invoice and its items. It is not the number
    // the titles carry.
    int numero = 0;
    // The number on the document itself, used in the titles and in the messages to the user.
    int numero_nota = 0;
    QString serie;
    int fornecedor = 0;
    QString nome_fornecedor;
    // Kept as stored; it is reduced to digits when compared with the key in the file.
    QString chave;
};

// Keeps the date and drops the time of day.
QDate data(fiscal::TDateTime d) {
    const fiscal::PartesDataHora p = fiscal::DecodificaDataHora(d);
    return QDate(p.ano, p.mes, p.dia);
}

// A dataset over one table of the invoice, written back by its primary key.
struct Tabela {
    // The statement must have both :EMPRESA and :NUMERO, which abre() fills in.
    Tabela(const char* tabela, const char* sql) : fonte(dm->Firebird, tabela) {
        fonte.setSql(sql);
        dados.setProvider(&fonte);
        registra_tratamento_erro(dados);
    }
    // One object serves invoice after invoice: closing first lets the parameters change and drops
    // the rows of the previous one.
    void abre(int numero) {
        dados.close();
        fonte.param("EMPRESA") = empresa_atual;
        fonte.param("NUMERO") = numero;
        dados.open();
    }
    // Declared before dados, which points to it, so that it is destroyed after it.
    db::Provider fonte;
    db::ClientDataSet dados;
};

}  // namespace analisar_nota_compra

namespace nc = analisar_nota_compra;

Tfrmanalisar_nota_compra::Tfrmanalisar_nota_compra(QWidget* parent)
    : ui::Janela(parent),
      dspnota_fiscal_compra(dm->Firebird, "MOV_NOTA_FISCAL_COMPRA"),
      ZxNFe(std::make_unique<fiscal::TZxNFe>()) {
    setObjectName(nc::kTela);
    setWindowTitle(nc::kTitulo);
    titulo_tela_atual = windowTitle();
    // The run-time text: what comes before the design-time order, a condition, the order.
    const std::string sql = nc::kConsulta;
    // The phrase has to be there: if find() failed, the second substr would throw and the window
    // could not be created.
    const std::size_t ordem = sql.find("ORDER BY");
    cabecalho_sql_ = sql.substr(0, ordem);
    ordem_sql_ = sql.substr(ordem);
    // The dataset is connected but not opened, so the grid stays empty until the first "Filtrar".
    cdsnota_fiscal_compra.setProvider(&dspnota_fiscal_compra);

    auto* filtros = new QGroupBox(QStringLiteral(" Filtros "), this);
    auto* lf = new QGridLayout(filtros);
    cbfiltrar_data_emissao_ = nc::caixa(filtros, "cbfiltrar_data_emissao", QStringLiteral("Data da Emissão"), false);
    edtdata_inicial_emissao_ = edit_suporte(filtros, "edtdata_inicial_emissao", 90);
    edtdata_final_emissao_ = edit_suporte(filtros, "edtdata_final_emissao", 90);
    lf->addWidget(cbfiltrar_data_emissao_, 0, 0);
    lf->addWidget(edtdata_inicial_emissao_, 0, 1);
    lf->addWidget(edtdata_final_emissao_, 0, 2);
    cbfiltrar_fornecedor_ = nc::caixa(filtros, "cbfiltrar_fornecedor", QStringLiteral("Fornecedor"), false);
    edtfornecedor_ = edit_suporte(filtros, "edtfornecedor", 70);
    sbfornecedor_ = botao_consulta_suporte(filtros, QStringLiteral("sbfornecedor"));
    edtnome_fornecedor_ = edit_suporte(filtros, "edtnome_fornecedor", 300, true);
    lf->addWidget(cbfiltrar_fornecedor_, 1, 0);
    lf->addWidget(edtfornecedor_, 1, 1);
    lf->addWidget(sbfornecedor_, 1, 2);
    lf->addWidget(edtnome_fornecedor_, 1, 3);
    cbfiltrar_somente_sem_financeiro_ =
        nc::caixa(filtros, "cbfiltrar_somente_sem_financeiro", QStringLiteral("Somente notas sem financeiro"), true);
    // Shown ticked and locked because filtra() applies this condition without looking at the box.
    cbfiltrar_somente_sem_financeiro_->setEnabled(false);
    cbfiltrar_somente_pendentes_ =
        nc::caixa(filtros, "cbfiltrar_somente_pendentes", QStringLiteral("Somente notas pendentes"), true);
    cbfiltrar_somente_com_itens_ =
        nc::caixa(filtros, "cbfiltrar_somente_com_itens", QStringLiteral("Somente notas com itens"), true);
    lf->addWidget(cbfiltrar_somente_sem_financeiro_, 2, 0, 1, 2);
    lf->addWidget(cbfiltrar_somente_pendentes_, 2, 2, 1, 2);
    lf->addWidget(cbfiltrar_somente_com_itens_, 3, 0, 1, 2);

    // Called with the code and the person found for it; it decides whether the two supplier fields
    // are filled or emptied.
    campo_fornecedor_ = std::make_unique<CampoPessoaFiltro>(
        this, edtfornecedor_, sbfornecedor_, edtnome_fornecedor_, true, [this](int codigo, const PessoaFiltro& p) {
            // Existing is not enough: the person must also be marked as a supplier, which the
            // value "2" means here.
            if (p.existe && p.tipo_fornecedor == QLatin1String("2")) {
                edtfornecedor_->setText(QString::number(codigo));
                edtnome_fornecedor_->setText(p.nome);
                return;
            }
            // Both fields are emptied together, so the name never stays beside a code that was
            // refused.
            edtfornecedor_->clear();
            edtnome_fornecedor_->clear();
            // The message here is only for a registered person who is not a supplier; for an
            // unknown code this callback just clears the fields.
            if (p.existe) {
                mostra_mensagem(p.nome + QStringLiteral(" não está configurado como Fornecedor. Verifique..."));
            }
        });

    btnfiltrar_ = botao_suporte(this, "btnfiltrar", QStringLiteral("Filtrar"));
    btncorrigir_vencimentos_status_ = botao_suporte(this, "btncorrigir_vencimentos_status",
                                            QStringLiteral("Corrigir os Vencimentos e Modificar Status para Lançada"));
    btncorrigir_vencimentos_status_->setToolTip(
        QStringLiteral("Faz a leitura do arquivo xml para pegar os vencimentos, gerar as contas a pagar e modificar o "
                       "status da nota fiscal para Lançada"));
    btnSair_ = botao_suporte(this, "btnSair", QStringLiteral("&Sair"));

    // The grid reads straight from the dataset. NUMERO, for one, has no column here but is still
    // used from the dataset by the correction.
    modelo_ = new ui::ModeloGrade(cdsnota_fiscal_compra, this);
    modelo_->defineColunas({{"SERIE_NOTA_FISCAL", QStringLiteral("Série")},
                            {"NUMERO_NOTA_FISCAL", QStringLiteral("Número")},
                            {"MODELO_DOCUMENTO_FISCAL", QStringLiteral("Mod.")},
                            {"EMISSAO", QStringLiteral("Emissão")},
                            {"NATUREZA_OPERACAO", QStringLiteral("Nat Operação")},
                            {"FORNECEDOR", QStringLiteral("Código")},
                            {"NOME_FORNECEDOR", QStringLiteral("Nome do Fornecedor")},
                            {"CIDADE_FORNECEDOR", QStringLiteral("Cidade")},
                            {"ESTADO_FORNECEDOR", QStringLiteral("UF")},
                            {"TOTAL_NOTA", QStringLiteral("Total"), QStringLiteral(",0.00")},
                            {"CHAVE_ACESSO", QStringLiteral("Chave de Acesso")}});
    dbconsulta_ = grade_suporte(this, modelo_);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnfiltrar_);
    botoes->addWidget(btncorrigir_vencimentos_status_);
    botoes->addStretch(1);
    botoes->addWidget(btnSair_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(filtros);
    l->addWidget(dbconsulta_, 1);
    l->addLayout(botoes);

    // toggled also fires when the state is changed from code, so the fields follow the box in
    // either case.
    connect(cbfiltrar_data_emissao_, &QCheckBox::toggled, this, [this] { cbfiltrar_data_emissaoClick(); });
    connect(cbfiltrar_fornecedor_, &QCheckBox::toggled, this, [this] { cbfiltrar_fornecedorClick(); });
    connect(btnfiltrar_, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });
    connect(btncorrigir_vencimentos_status_, &QPushButton::clicked, this,
            [this] { executa([this] { btncorrigir_vencimentos_statusClick(); }); });
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::close);
    // Called by hand because both boxes start unticked and no signal has fired yet; this hides the
    // fields they control.
    cbfiltrar_data_emissaoClick();
    cbfiltrar_fornecedorClick();
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
Tfrmanalisar_nota_compra::~Tfrmanalisar_nota_compra() = default;

// Only the visibility changes. Dates typed earlier stay in the hidden fields, and filtra() ignores
// them while the box is unticked.
void Tfrmanalisar_nota_compra::cbfiltrar_data_emissaoClick() {
    const bool sim = cbfiltrar_data_emissao_->isChecked();
    edtdata_inicial_emissao_->setVisible(sim);
    edtdata_final_emissao_->setVisible(sim);
    if (sim) {
        edtdata_inicial_emissao_->setFocus();
    }
}

// Works as the date box does: a supplier left in the hidden field has no effect and reappears when
// the box is ticked again.
void Tfrmanalisar_nota_compra::cbfiltrar_fornecedorClick() {
    const bool sim = cbfiltrar_fornecedor_->isChecked();
    edtfornecedor_->setVisible(sim);
    sbfornecedor_->setVisible(sim);
    edtnome_fornecedor_->setVisible(sim);
    if (sim) {
        edtfornecedor_->setFocus();
    }
}

// Wraps filtra() so that the bar is closed on both ways out; the exception goes on to the caller
// after that.
void Tfrmanalisar_nota_compra::btnfiltrarClick() {
    inicia_barra_progresso(0, QStringLiteral("Aguarde... Filtrando as Notas Fiscais"));
    try {
        filtra();
    } catch (...) {
        finaliza_barra_progresso();
        throw;
    }
    finaliza_barra_progresso();
}

void Tfrmanalisar_nota_compra::filtra() {
    // The code after each call counts on not being reached: the dates are dereferenced further
    // down without another test, so the true passed to mostra_mensagem has to end the action.
    const auto recusa = [](QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        mostra_mensagem(texto, true);
    };
    // Either both dates are set or neither is, which is why testing inicial alone is enough below.
    std::optional<QDate> inicial, final_;
    if (cbfiltrar_data_emissao_->isChecked()) {
        inicial = ui::leData(edtdata_inicial_emissao_->text().trimmed());
        if (!inicial) {
            recusa(edtdata_inicial_emissao_,
                   QStringLiteral("Data Inicial da Emissão não Informado ou Inválido. Verifique..."));
        }
        final_ = ui::leData(edtdata_final_emissao_->text().trimmed());
        if (!final_) {
            recusa(edtdata_final_emissao_, QStringLiteral("Data Final da Emissão não Informado ou Inválido. Verifique..."));
        }
    }
    int fornecedor = 0;
    if (cbfiltrar_fornecedor_->isChecked()) {
        // toInt gives 0 for an empty or non-numeric field, and the test for less than 1 refuses
        // that before the person is looked up.
        fornecedor = edtfornecedor_->text().trimmed().toInt();
        if (fornecedor < 1 || !le_pessoa_filtro(fornecedor).existe) {
            recusa(edtfornecedor_, QStringLiteral("Fornecedor não Informado. Preencha o Campo para Continuar..."));
        }
    }
    // Dates and the supplier are parameters: nothing typed reaches the statement's text.
    std::string condicao =
        " WHERE N.EMPRESA = :EMPRESA"
        "   AND N.TIPO_NOTA_FISCAL = 'Compra' "
        "   AND TRIM(N.CHAVE_ACESSO) <> '' "
        "   AND N.MODELO_DOCUMENTO_FISCAL = '55' ";
    // BETWEEN includes both ends, so the same date in the two fields lists that single day.
    if (inicial) {
        condicao += " AND N.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL";
    }
    // Zero means that no supplier filter was asked for.
    if (fornecedor > 0) {
        condicao += " AND N.FORNECEDOR = :FORNECEDOR";
    }
    // Added in every case. An invoice that already has an 'NF' title for its supplier, number and
    // series stays off the list, which is what keeps a second run of the correction from creating
    // its titles again.
    condicao +=
        " AND (SELECT COUNT(0) FROM MOV_CONTAS_PAGAR CP WHERE CP.EMPRESA = N.EMPRESA AND CP.DOCUMENTO = 'NF' AND "
        "CP.FORNECEDOR = N.FORNECEDOR AND CP.NUMERO = N.NUMERO_NOTA_FISCAL AND CP.SERIE = N.SERIE_NOTA_FISCAL ) = 0 ";
    if (cbfiltrar_somente_pendentes_->isChecked()) {
        condicao += " AND N.STATUS = 'Pendente' ";
    }
    // The subquery counts the items of the invoice by its internal number, so an invoice saved
    // with only its header is left out.
    if (cbfiltrar_somente_com_itens_->isChecked()) {
        condicao +=
            " AND (SELECT COUNT(0) FROM MOV_IT_NOTA_FISCAL_COMPRA I WHERE I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO ) "
            "> 0 ";
    }
    // Holds the condition with its parameter names, not the values typed.
    filtro_relatorio = QString::fromStdString(condicao);
    cdsnota_fiscal_compra.close();
    // The order matters: close, set the text, then fill the parameters that this text declares.
    // The added space keeps the last condition apart from ORDER BY.
    dspnota_fiscal_compra.setSql(cabecalho_sql_ + condicao + " " + ordem_sql_);
    dspnota_fiscal_compra.param("EMPRESA") = empresa_atual;
    // The same tests as when the text was built, so a parameter is set only if its condition is in
    // the statement.
    if (inicial) {
        dspnota_fiscal_compra.param("DATA_INICIAL") = *inicial;
        dspnota_fiscal_compra.param("DATA_FINAL") = *final_;
    }
    if (fornecedor > 0) {
        dspnota_fiscal_compra.param("FORNECEDOR") = fornecedor;
    }
    cdsnota_fiscal_compra.open();
}

void Tfrmanalisar_nota_compra::btncorrigir_vencimentos_statusClick() {
    // The dataset is inactive until the first filter, and that is tested before asking whether it
    // is empty.
    if (!cdsnota_fiscal_compra.active() || cdsnota_fiscal_compra.isEmpty()) {
        mostra_mensagem(QStringLiteral("Não há registros para serem processados!!!"));
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Deseja realmente gerar as contas a pagar e alterar as notas fiscais para Lançada?"))) {
        return;
    }
    std::vector<nc::NotaCompra> notas;
    db::ClientDataSet& c = cdsnota_fiscal_compra;
    // Starts from first() because the user may have left the grid on any row; the whole list is
    // taken, not just the selected one.
    for (c.first(); !c.eof(); c.next()) {
        nc::NotaCompra n;
        n.numero = c.fieldByName("NUMERO").asInteger();
        n.numero_nota = c.fieldByName("NUMERO_NOTA_FISCAL").asInteger();
        n.serie = c.fieldByName("SERIE_NOTA_FISCAL").asString();
        n.fornecedor = c.fieldByName("FORNECEDOR").asInteger();
        n.nome_fornecedor = c.fieldByName("NOME_FORNECEDOR").asString();
        n.chave = c.fieldByName("CHAVE_ACESSO").asString();
        notas.push_back(n);
    }
    // Declared outside the block so that it can be shown after the progress bar has closed.
    QStringList recusadas;
    {
        inicia_barra_progresso(static_cast<int>(notas.size()), QStringLiteral("Corrigindo notas fiscais de compra..."));
        // Its destructor closes the bar at the end of the block, before the final messages, and
        // also when an exception leaves it.
        const FimBarraProgresso fim;
        // The titles as the purchase's payment condition writes them (audited, refusals shown).
        financeiro::GravacaoTitulos gravacao("MOV_CONTAS_PAGAR", "MOV_CHEQUE_EMITIDO", "MOV_IT_CONTAS_PAGAR",
                                             [] { return tela_sistema_atual; });
        // This dataset and the next are created once and reopened for each invoice. Their
        // statements bring just the key and the columns to be changed.
        nc::Tabela itens("MOV_IT_NOTA_FISCAL_COMPRA",
                     R"sql(SELECT EMPRESA, NUMERO, SEQ, ITEM_CONFERIDO FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ)sql");
        nc::Tabela cabecalho("MOV_NOTA_FISCAL_COMPRA",
                         R"sql(SELECT EMPRESA, NUMERO, STATUS, RECEBIMENTO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
        db::ClientDataSet& empresa = dm->qryempresa;
        const int total = static_cast<int>(notas.size());
        // Each invoice stands alone: one that is skipped or refused does not hold back the next.
        for (int i = 0; i < total; ++i) {
            const nc::NotaCompra& n = notas[static_cast<std::size_t>(i)];
            avanca_barra_progresso(1, QStringLiteral("%1/%2").arg(i + 1).arg(total));
            const QString arquivo = monta_caminho_xml_compra(n.chave, QString::number(n.fornecedor));
            // Without its file the invoice is left as it is, with no line in the final message.
            if (!QFileInfo(arquivo).isFile()) {
                continue;
            }
            // The stored file makes money rows only when it is still the document the import
            // took: checked as the import checked it, and the invoice's own key.
            const ArquivoLido bytes = le_arquivo_limitado(arquivo, static_cast<qint64>(fiscal::kTamanhoMaximoXML));
            // Only a view over bytes, which must therefore stay alive until the text has been
            // loaded below.
            const std::string_view texto(bytes.dados.constData(), static_cast<size_t>(bytes.dados.size()));
            // A file that could not be read gets a blank result, which does not count as verified
            // and so ends up among the refused.
            fiscal::TVerificacaoAssinatura v = bytes.ok() ? fiscal::verifica_documento_externo(texto)
                                                          : fiscal::TVerificacaoAssinatura{};
            // A file can be valid and still belong to another invoice. The stored key is reduced
            // to digits first, so that punctuation alone does not make the two differ.
            if (v.Verificada() && QString::fromStdString(v.Chave) != somente_numeros(n.chave)) {
                // Changing the situation makes the Verificada() test below fail, so this case
                // leaves by the same path as any other refusal, with its own reason.
                v.Situacao = fiscal::saProtocoloNaoConfere;
                v.Motivo = "o arquivo é da chave " + v.Chave;
            }
            // The line names the invoice, the file and the reason, so the user can find the
            // document that has to be replaced.
            if (!v.Verificada()) {
                recusadas << QStringLiteral("Nota Fiscal ") + QString::number(n.numero_nota) + QStringLiteral(" Série ") +
                                 n.serie + QStringLiteral(" - ") + n.nome_fornecedor + QStringLiteral(": ") +
                                 QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") +
                                 fiscal::motivo_documento_externo(v, "a NF-e");
                continue;
            }
            // The component is kept from one invoice to the next. Without Clear(), ObtemItem(0)
            // could return the document loaded before.
            fiscal::TNotasFiscais& lidas = ZxNFe->NotasFiscais;
            lidas.Clear();
            try {
                if (!lidas.CarregaTexto(texto) || lidas.Count() == 0) {
                    continue;
                }
            } catch (const std::exception&) {
                // A stored file that is no NF-e leaves its invoice as it was, like a missing one.
                continue;
            }
            // A reference into the loaded list, valid until the next Clear().
            const fiscal::TNFe& nfe = lidas.ObtemItem(0).NFe;
            // One date for the whole invoice: the issue date of its titles and the receipt date in
            // its header.
            const QDate hoje = relogio().date();
            db::ClientDataSet& t = gravacao.titulos;
            // One title for each duplicate in the XML. If there are none the loop adds nothing,
            // and the items and header are still updated.
            for (std::size_t d = 0; d < nfe.cobr.dup.Count(); ++d) {
                const fiscal::TDupCollectionItem& dup = nfe.cobr.dup.ObtemItem(d);
                const double valor = dup.vDup.ParaDouble();
                t.append();
                t.fieldByName("EMPRESA") = empresa_atual;
                t.fieldByName("DOCUMENTO") = "NF";
                t.fieldByName("FORNECEDOR") = n.fornecedor;
                t.fieldByName("NUMERO") = n.numero_nota;
                t.fieldByName("SERIE") = n.serie;
                // The instalment is the position in the file counted from 1, so three duplicates
                // become 1, 2 and 3 whatever number the supplier gave them.
                t.fieldByName("PARCELA") = static_cast<int>(d) + 1;
                t.fieldByName("EMISSAO") = hoje;
                t.fieldByName("VENCIMENTO") = nc::data(dup.dVenc);
                t.fieldByName("VALOR") = valor;
                // Nothing has been paid yet, so both balances start at the full value: a duplicate
                // of 150.00 puts 150.00 in all three fields.
                t.fieldByName("SALDO") = valor;
                t.fieldByName("SALDO_LIQUIDO") = valor;
                // Account plan, cost centre and collection instruction do not come from the XML;
                // they are the company's own settings for imported purchases.
                t.fieldByName("PLANO_CONTAS") = empresa.fieldByName("PLANO_CONTAS_IMP_NOTA_COMPRA").value();
                t.fieldByName("CENTRO_CUSTO") = empresa.fieldByName("CENTRO_CUSTO_IMP_NOTA_COMPRA").value();
                t.fieldByName("INSTRUCAO_COBRANCA") = empresa.fieldByName("INSTRUCAO_IMP_NOTA_COMPRA").value();
                t.fieldByName("REFERENCIA") = QStringLiteral("NF ") + QString::number(n.numero_nota);
                // Cut to 80 characters, so a long supplier name loses its end.
                t.fieldByName("OBSERVACAO") =
                    (QString::number(n.fornecedor) + QLatin1Char('-') + n.nome_fornecedor).left(80);
                t.fieldByName("NAO_GERA_FLUXO_FINANCEIRO") = "1";
                t.post();
            }
            // Opened only now, when the file has been accepted and the titles are filled in;
            // invoices skipped above never reach these tables.
            itens.abre(n.numero);
            for (itens.dados.first(); !itens.dados.eof(); itens.dados.next()) {
                define_campo(itens.dados, "ITEM_CONFERIDO", db::Value(QStringLiteral("2")));
            }
            cabecalho.abre(n.numero);
            // The invoice may have been removed since the list was read; there is then no header
            // row to edit.
            if (!cabecalho.dados.isEmpty()) {
                define_campo(cabecalho.dados, "STATUS", db::Value(QStringLiteral("Lançada")));
                define_campo(cabecalho.dados, "RECEBIMENTO", db::Value(hoje));
            }
            // The invoice whole or nothing of it: its titles, its items and its status.
            if (!aplica_linha({&t, &itens.dados, &cabecalho.dados})) {
                // Here only the invoice is named, while a refused file also brings its path and
                // the reason.
                recusadas << QStringLiteral("Nota Fiscal ") + QString::number(n.numero_nota) + QStringLiteral(" Série ") +
                                 n.serie + QStringLiteral(" - ") + n.nome_fornecedor;
            }
        }
    }
    if (!recusadas.isEmpty()) {
        mostra_mensagem(QStringLiteral("As Notas Fiscais abaixo não foram corrigidas e continuam Pendentes:\n\n") +
                        recusadas.join(QLatin1Char('\n')));
    }
    // Reads the list again with the filters now on screen; the invoices that received titles no
    // longer meet the condition and leave the grid.
    btnfiltrarClick();
}

// Registers a function that builds the window, so each opening gets a new one, owned by whoever
// asked for it.
void registra_tela_analisar_nota_compra() {
    registerScreen(nc::kTela, nc::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmanalisar_nota_compra>(pai);
    });
}

}  // namespace zx::admin::suporte
