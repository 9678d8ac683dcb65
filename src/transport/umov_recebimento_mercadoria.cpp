/*
 * Runs the goods receipt window: purchase invoices are entered by access key or by supplier,
 * series and number, volume labels are scanned against them, and the receipt is closed when the
 * volumes agree. declara() hands the window family its SQL, grids and lookups; montaTela() builds
 * the fields and ligaLinhas() attaches the handlers that check typed cells and rows. A refused
 * cell raises celulaRecusada_ and Abort, which keeps its row from being posted until the event
 * loop runs again. The hooks antesGravar(), aposGravar() and gravacaoRecusada() carry the closing
 * through a save. Other screens receive their document through globals such as numero_documento.
 */
#include "transport/umov_recebimento_mercadoria.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_sistema.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "fiscal/config/componentes_fiscais.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "sales/gerenciar_nfe.h"
#include "sales/nota_fiscal_venda.h"
#include "transport/etiqueta_volume.h"
#include "transport/umov_recebimento_mercadoria_fechamento.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <functional>
#include <optional>

namespace zx::transporte {
namespace {

const QString kTelaRecebimento = QStringLiteral("frmmov_recebimento_mercadoria");
const QString kTituloRecebimento = QStringLiteral("Recebimento de Mercadorias");
const QString kTelaNotaCompraRecebida = QStringLiteral("frmmov_nota_fiscal_compra");
const QString kTelaCteRecebimento = QStringLiteral("frmmov_conhecimento_transporte");
const QString kRecebimentoPendente = QStringLiteral("Pendente");
const QString kRecebimentoLancado = QStringLiteral("Lançado");

// The values double as detail indexes: Notas is detail and grid 0, Produtos is 1.
// descartaLinhaAoGravar() casts to them, so the order must match registro.detalhes and d.grades.
enum class AbaRecebimento { Notas, Produtos };

// The taker's and the carrier's address lines are read with the receipt.
const char* const kSqlRecebimento = R"sql(SELECT R.*,
       CAST(T.NOME AS VARCHAR(80)) AS NOME_TOMADOR, CAST(T.ENDERECO AS VARCHAR(102)) AS ENDERECO_TOMADOR,
       CAST(T.BAIRRO AS VARCHAR(102)) AS BAIRRO_TOMADOR, CAST(T.FONE_01 AS VARCHAR(15)) AS FONE_TOMADOR,
       CAST(CT.NOME || ' - ' || CT.ESTADO AS VARCHAR(80)) AS CIDADE_TOMADOR,
       CAST(TR.NOME AS VARCHAR(80)) AS NOME_TRANSPORTADORA
  FROM MOV_RECEBIMENTO_MERCADORIA R
  LEFT JOIN CAD_PESSOA T ON T.CADASTRO = R.TOMADOR
  LEFT JOIN CAD_CIDADE CT ON CT.CADASTRO = T.CIDADE
  LEFT JOIN CAD_PESSOA TR ON TR.CADASTRO = R.TRANSPORTADORA
 WHERE R.EMPRESA = :EMPRESA AND R.NUMERO = :NUMERO)sql";

// The columns after I.* come through LEFT JOINs, so a row stays listed when its purchase invoice
// or CT-e is absent. QUANTIDADE is cast to an integer as VOLUME, the figure etiquetaLida()
// compares with a label's volume.
const char* const kSqlNotasRecebimento =
    R"sql(SELECT I.*, CAST(N.SERIE_NOTA_FISCAL AS VARCHAR(10)) AS SERIE_NOTA_FISCAL,
       N.NUMERO_NOTA_FISCAL, N.FORNECEDOR, CAST(F.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR, N.DESTINATARIO,
       CAST(D.NOME AS VARCHAR(80)) AS NOME_DESTINATARIO, CAST(N.QUANTIDADE AS INTEGER) AS VOLUME,
       CAST(C.STATUS AS VARCHAR(20)) AS STATUS_CTE, C.TOTAL AS TOTAL_CTE
  FROM MOV_IT_RECEBIMENTO_MERCAD_NOTA I
  LEFT JOIN MOV_NOTA_FISCAL_COMPRA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO_LANCAMENTO_COMPRA
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR
  LEFT JOIN CAD_PESSOA D ON D.CADASTRO = N.DESTINATARIO
  LEFT JOIN MOV_CONHECIMENTO_TRANSPORTE C ON C.EMPRESA = I.EMPRESA AND C.SERIE = I.SERIE_CONHECIMENTO
       AND C.NUMERO = I.NUMERO_CONHECIMENTO
 WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

const char* const kSqlEtiquetasRecebimento = R"sql(SELECT I.* FROM MOV_IT_RECEBIMENTO_MERCADORIA I
 WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ)sql";

// Incomplete as it stands: le_nota_compra_recebida() appends the last condition after the closing
// AND, and that condition has to use the parameter :FILTRO, as in N.NUMERO = :FILTRO.
const char* const kSqlNotaCompraRecebida =
    R"sql(SELECT N.NUMERO, N.CHAVE_ACESSO, N.SERIE_NOTA_FISCAL, N.NUMERO_NOTA_FISCAL,
       N.FORNECEDOR, R.NOME AS NOME_FORNECEDOR, N.DESTINATARIO, D.NOME AS NOME_DESTINATARIO, N.STATUS,
       N.QUANTIDADE AS VOLUME
  FROM MOV_NOTA_FISCAL_COMPRA N
  LEFT JOIN CAD_PESSOA R ON R.CADASTRO = N.FORNECEDOR
  LEFT JOIN CAD_PESSOA D ON D.CADASTRO = N.DESTINATARIO
 WHERE N.EMPRESA = :EMPRESA AND )sql";

// The purchase order comes from an item whose order number is above 0, or else from the invoice
// header: items with 0, null and 4512 give 4512, and items with none give N.NUMERO_PEDIDO_COMPRA.
// The key is read from the XML identification with its spaces removed.
const char* const kSqlNotaCompraPorFornecedor =
    R"sql(SELECT N.NUMERO, REPLACE(N.IDENTIFICACAO_ARQUIVO_XML, ' ', '') AS CHAVE,
       N.SERIE_NOTA_FISCAL, N.NUMERO_NOTA_FISCAL, F.NOME AS NOME_FORNECEDOR, N.DESTINATARIO, D.NOME AS NOME_DESTINATARIO,
       N.QUANTIDADE AS VOLUME,
       COALESCE((SELECT FIRST 1 NPC.NUMERO_PEDIDO_COMPRA FROM MOV_IT_NOTA_FISCAL_COMPRA NPC
                  WHERE NPC.EMPRESA = N.EMPRESA AND NPC.NUMERO = N.NUMERO
                    AND COALESCE(NPC.NUMERO_PEDIDO_COMPRA, 0) > 0), N.NUMERO_PEDIDO_COMPRA) AS NUMERO_PEDIDO_COMPRA
  FROM MOV_NOTA_FISCAL_COMPRA N
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR
  LEFT JOIN CAD_PESSOA D ON D.CADASTRO = N.DESTINATARIO
 WHERE N.EMPRESA = :EMPRESA AND N.FORNECEDOR = :FORNECEDOR AND N.SERIE_NOTA_FISCAL = :SERIE
   AND N.NUMERO_NOTA_FISCAL = :NUMERO)sql";

// NOME_CIDADE joins postcode, city and state and copes with gaps, since a null operand makes a
// whole SQL concatenation null. Postcode 80.000-000 in Curitiba, PR gives "80.000-000 - Curitiba -
// PR"; without the postcode it is "Curitiba - PR", and without a city the second part is empty.
const char* const kSqlPessoaRecebimento =
    R"sql(SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.BAIRRO, P.FONE_01, P.TIPO_TRANSPORTADORA,
       CAST(CASE WHEN TRIM(COALESCE(P.CEP, '')) <> '' THEN TRIM(P.CEP) || ' - ' ELSE '' END
            || COALESCE(C.NOME || ' - ' || C.ESTADO, '') AS VARCHAR(80)) AS NOME_CIDADE
  FROM CAD_PESSOA P
  LEFT JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE
 WHERE P.CADASTRO = :CADASTRO)sql";

// The authorised, not returned sales NF-e issued for the orders the received goods were bought for.
const char* const kSqlDanfesRecebimento =
    R"sql(SELECT DISTINCT(NF.SERIE), NF.NUMERO, NF.IDENTIFICACAO_ARQUIVO_XML_NFE, NF.TRANSPORTADORA
  FROM MOV_IT_RECEBIMENTO_MERCAD_NOTA IR
  LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA INC ON (INC.EMPRESA = IR.EMPRESA AND INC.NUMERO = IR.NUMERO_LANCAMENTO_COMPRA)
  LEFT OUTER JOIN MOV_IT_PEDIDO_COMPRA IPC ON (IPC.EMPRESA = INC.EMPRESA AND IPC.NUMERO = INC.NUMERO_PEDIDO_COMPRA
       AND IPC.PRODUTO = INC.PRODUTO)
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO INV ON (INV.EMPRESA = IPC.EMPRESA
       AND INV.NUMERO_PEDIDO_IMPORTADO = IPC.NUMERO_PEDIDO_VENDA AND INV.PRODUTO = IPC.PRODUTO)
  LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA NF ON (NF.EMPRESA = INV.EMPRESA AND NF.SERIE = INV.SERIE AND NF.NUMERO = INV.NUMERO)
 WHERE IR.EMPRESA = :EMPRESA AND IR.NUMERO = :NUMERO AND NF.STATUS = 'NFE Autorizada'
   AND ((NF.DEVOLVIDO = '1') OR (NF.DEVOLVIDO IS NULL))
 ORDER BY NF.TRANSPORTADORA)sql";

// A null column reads as an empty text, so callers need one test for "not filled".
QString texto_coluna(const db::Field& f) {
    return f.isNull() ? QString() : f.asString().trimmed();
}

// Null reads as 0; tests such as "< 1" therefore cover null and zero together.
int inteiro_coluna(const db::Field& f) {
    return f.isNull() ? 0 : f.asInteger();
}

// A dataset event that still runs what the family put there, then this window's own.
void acrescenta_evento(std::function<void(db::ClientDataSet&)>& evento,
                       std::function<void(db::ClientDataSet&)> depois) {
    // The old handler is copied into the closure before evento is overwritten; holding a reference
    // would make the function call itself. If the earlier handler throws, the later one does not
    // run, so an Abort from the family stops the event first.
    evento = [antes = evento, depois = std::move(depois)](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        depois(ds);
    };
}

// Insert counts as editing: a new row already accepts values, so callers use this to call edit()
// just for a row being browsed.
bool em_edicao(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// A purchase invoice as the receipt reads it, by column name.
forms::LinhaCodigo le_nota_compra_recebida(const std::string& condicao, const db::Value& filtro) {
    // The condition is pasted into the SQL, so it has to be fixed text, with the value going
    // through FILTRO. The callers read an empty result as "no invoice matched".
    return forms::le_linha_codigo((std::string(kSqlNotaCompraRecebida) + condicao).c_str(),
                                  {{"EMPRESA", db::Value(empresa_atual)}, {"FILTRO", filtro}});
}

void copia_coluna_nota(db::ClientDataSet& ds, const char* campo, const forms::LinhaCodigo& l,
                       const char* coluna) {
    // A column the query did not return gives a null field instead of leaving the row's previous
    // value.
    const auto it = l.find(QString::fromLatin1(coluna));
    ds.fieldByName(campo).setValue(it == l.end() ? db::Value() : it->second);
}

// What a row shows of its purchase invoice, however it was found; the sales order is never the
// receipt's to say.
void copia_nota_recebida(db::ClientDataSet& l, const forms::LinhaCodigo& nota) {
    copia_coluna_nota(l, "NUMERO_LANCAMENTO_COMPRA", nota, "NUMERO");
    copia_coluna_nota(l, "SERIE_NOTA_FISCAL", nota, "SERIE_NOTA_FISCAL");
    copia_coluna_nota(l, "NUMERO_NOTA_FISCAL", nota, "NUMERO_NOTA_FISCAL");
    copia_coluna_nota(l, "NOME_FORNECEDOR", nota, "NOME_FORNECEDOR");
    copia_coluna_nota(l, "DESTINATARIO", nota, "DESTINATARIO");
    copia_coluna_nota(l, "NOME_DESTINATARIO", nota, "NOME_DESTINATARIO");
    // VOLUME arrives as text and is rounded to a whole number, so "3.0" becomes 3; an empty text
    // stays null and does not turn into 0.
    const QString volumes = forms::coluna_linha(nota, "VOLUME");
    l.fieldByName("VOLUME").setValue(volumes.isEmpty() ? db::Value()
                                                       : db::Value(qRound(volumes.toDouble())));
    l.fieldByName("NUMERO_PEDIDO_VENDA").clear();
}

}  // namespace

// Runs as an argument of the base constructor, when the window does not exist yet. The lambdas may
// store janela for later, but nothing here may use it at once.
forms::DeclaracaoJanelaMovimento Tfrmmov_recebimento_mercadoria::declara(
    Tfrmmov_recebimento_mercadoria* janela) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaRecebimento;
    d.registro.tabela = "MOV_RECEBIMENTO_MERCADORIA";
    d.registro.sql_cabecalho = kSqlRecebimento;
    // This order fixes the indexes used in this window: detalhe(0) holds the invoices and
    // detalhe(1) the labels. sql_detalhes has to follow it.
    d.registro.detalhes = {"MOV_IT_RECEBIMENTO_MERCAD_NOTA", "MOV_IT_RECEBIMENTO_MERCADORIA"};
    d.registro.sql_detalhes = {kSqlNotasRecebimento, kSqlEtiquetasRecebimento};
    d.registro.numero_gerador = true;
    d.titulo = kTituloRecebimento;
    d.item = QStringLiteral("Nº do Recebimento de Mercadoria");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Recebimento de Mercadoria não foi Salvo.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Recebimento de Mercadorias foram Alterados.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");

    // Column positions are relied on elsewhere: salto tests column 1, consulta[0] and consulta[1]
    // belong to key and supplier, the Enter handler in montaTela() tests column 2, and
    // numeroNotaDigitado() sends the cursor to 1 or 2. Moving a column means changing those
    // numbers too.
    forms::DeclaracaoGradeMovimento notas;
    notas.nome = QStringLiteral("dbrecebimento_mercadoria_nota");
    notas.detalhe = 0;
    // The supplier comes before series and number: the invoice can be found by the three typed in
    // turn.
    notas.colunas = {
        {"IDENTIFICACAO_ARQUIVO_XML", QStringLiteral("Identificação XML")},
        {"FORNECEDOR", QStringLiteral("Remet.")},
        {"SERIE_NOTA_FISCAL", QStringLiteral("Série")},
        {"NUMERO_NOTA_FISCAL", QStringLiteral("Número")},
        {"VOLUME", QStringLiteral("Volumes"), {}, true},
        {"SERIE_CONHECIMENTO", QStringLiteral("Série CT-e"), {}, true},
        {"NUMERO_CONHECIMENTO", QStringLiteral("Número CT-e"), {}, true},
        {"STATUS_CTE", QStringLiteral("Status CT-e"), {}, true},
        {"TOTAL_CTE", QStringLiteral("Total do CT-e"), QStringLiteral(",0.00"), true},
        {"NOME_FORNECEDOR", QStringLiteral("Nome do Remetente"), {}, true},
        {"DESTINATARIO", QStringLiteral("Dest."), {}, true},
        {"NOME_DESTINATARIO", QStringLiteral("Nome do Destinatário"), {}, true},
        {"SEQ", QStringLiteral("Seq"), {}, true},
    };
    // A scanner ends every key with Enter: the cell after a key found opens the next row, so
    // one row fills per key.
    notas.salto = [janela](int c) { return janela->proximaLinha(0, c, 1); };
    // The key column's lookup: the purchase invoices, seeded with the row's key; the invoice
    // chosen goes in as one found by its number.
    notas.consulta[0] = [janela] {
        db::ClientDataSet& l = janela->registro().detalhe(0);
        texto_retorno = texto_coluna(l.fieldByName("IDENTIFICACAO_ARQUIVO_XML"));
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_nota_fiscal_compra"), janela);
        // codigo_retorno was zeroed before the screen opened, so a value above 0 means a choice
        // was made. The row must be in edit before IncluiNotaRecebimento() runs, since its first
        // act is to clear fields.
        if (codigo_retorno > 0) {
            if (!em_edicao(l)) {
                l.edit();
            }
            janela->IncluiNotaRecebimento(codigo_retorno, {});
        }
    };
    notas.consulta[1] = [janela] {
        define_filtro_pessoa(forms::Fornecedores);
        db::ClientDataSet& l = janela->registro().detalhe(0);
        texto_retorno = texto_coluna(l.fieldByName("NOME_FORNECEDOR"));
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_pessoa"), janela);
        if (codigo_retorno > 0) {
            if (!em_edicao(l)) {
                l.edit();
            }
            // Set as text and not with setValue(), so that the field's onSetText passes the chosen
            // code to fornecedorDigitado(), which checks the role and fills in the name.
            l.fieldByName("FORNECEDOR").setText(QString::number(codigo_retorno));
        }
    };
    notas.pergunta_exclusao = [](db::ClientDataSet& l) {
        return QStringLiteral("Deseja realmente excluir a NF-e ") +
               texto_coluna(l.fieldByName("NUMERO_NOTA_FISCAL")) +
               QStringLiteral(" do recebimento?");
    };

    forms::DeclaracaoGradeMovimento etiquetas;
    etiquetas.nome = QStringLiteral("dbrecebimento_mercadoria");
    etiquetas.detalhe = 1;
    etiquetas.colunas = {
        {"CODIGO_BARRA_LIDO", QStringLiteral("Código de Barras")},
        {"VOLUME", QStringLiteral("Volume"), {}, true},
        {"SEQ", QStringLiteral("Seq"), {}, true},
    };
    etiquetas.salto = [janela](int c) { return janela->proximaLinha(1, c, 1); };
    etiquetas.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Desejas Realmente Excluir o Produto  do Recebimento ?");
    };
    d.grades = {notas, etiquetas};
    return d;
}

Tfrmmov_recebimento_mercadoria::Tfrmmov_recebimento_mercadoria(QWidget* pai)
    : forms::JanelaMovimento(declara(this), pai) {
    setObjectName(kTelaRecebimento);
    carrega_dados_sessao();
    montaTela();
}

Tfrmmov_recebimento_mercadoria::~Tfrmmov_recebimento_mercadoria() {
    // The family's closing still works the datasets: none of this window's handlers may run then.
    for (std::size_t i : {0u, 1u}) {
        // A chain built by acrescenta_evento() is a single function, so setting it to null drops
        // the family's part along with this window's. It has to happen here because the base
        // destructor runs after this one, when the members the handlers use are gone.
        registro().detalhe(i).beforePost = nullptr;
        registro().detalhe(i).afterPost = nullptr;
        registro().detalhe(i).beforeDelete = nullptr;
        registro().detalhe(i).afterOpen = nullptr;
    }
}

QWidget* Tfrmmov_recebimento_mercadoria::primeiroCampo() const {
    return campo(QStringLiteral("edttomador"));
}

bool Tfrmmov_recebimento_mercadoria::eventFilter(QObject* alvo, QEvent* evento) {
    // The second Enter in a row in "Observações" moves on; the first breaks the line.
    auto* w = qobject_cast<QWidget*>(alvo);
    if (w && w->window() == this && enterMemo(w, evento) == EnterMemo::Segundo) {
        focusNextChild();
        return true;
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

void Tfrmmov_recebimento_mercadoria::montaTela() {
    resize(1000, 640);
    QVBoxLayout* janela = layoutJanela();
    auto* cab = new QVBoxLayout;
    cab->setSpacing(2);
    janela->insertLayout(2, cab);
    adicionaLinha(
        cab,
        {{ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 90).negrito(),
          ui::edit("edtrecebimento", QStringLiteral("Data Recebimento"), "RECEBIMENTO", 90)
              .comFormato({{}, {}, QStringLiteral("##/##/####")})
              .obrigatorio(),
          ui::combo(
              "cbtipo_servico_cte", QStringLiteral("Tipo Serviço CT-e"), "TIPO_SERVICO_CTE", 180,
              {QStringLiteral("Normal"), QStringLiteral("Redespacho"),
               QStringLiteral("Redespacho Intermediário"), QStringLiteral("Subcontratação")})},
         {}});
    adicionaLinha(
        cab, {{ui::edit("edttomador", QStringLiteral("Tomador"), "TOMADOR", 70).obrigatorio(),
               ui::edit("edtnome_tomador", QStringLiteral("Razão Social / Nome do Tomador"),
                        "NOME_TOMADOR", 300),
               ui::edit("edtendereco_tomador", QStringLiteral("Endereço"), "ENDERECO_TOMADOR", 250),
               ui::edit("edtbairro_tomador", QStringLiteral("Bairro"), "BAIRRO_TOMADOR", 150)},
              {QStringLiteral("edttomador")}});
    adicionaLinha(
        cab,
        {{ui::edit("edtcidade_tomador", QStringLiteral("Nome da Cidade"), "CIDADE_TOMADOR", 250),
          ui::edit("edtfone_tomador", QStringLiteral("Fone 01"), "FONE_TOMADOR", 110),
          ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 70),
          ui::edit("edtnome_transportadora",
                   QStringLiteral("Razão Social / Nome da Transportadora"), "NOME_TRANSPORTADORA",
                   300)},
         {QStringLiteral("edttransportadora")}});
    formulario().adiciona(
        ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 700, 50).maiusculas(),
        cab);
    // Any status word stored by another window shows as it is, read only.
    exibicoes_movimento(*this,
                        {"edtstatus", "edtnome_tomador", "edtendereco_tomador", "edtbairro_tomador",
                         "edtcidade_tomador", "edtfone_tomador", "edtnome_transportadora"});

    QTabWidget* abas = montaAbas(QStringLiteral("pgprodutos"),
                                 {{QStringLiteral("tsnotas"), QStringLiteral("Notas Fiscais")},
                                  {QStringLiteral("tsprodutos"), QStringLiteral("Produtos")}});
    // The tabs go in at the first grid's position, which must be read before that grid is moved
    // into its page by the lines below.
    janela->insertWidget(janela->indexOf(tabela(0)), abas);
    static_cast<QVBoxLayout*>(pagina(AbaRecebimento::Notas)->layout())->addWidget(tabela(0));
    static_cast<QVBoxLayout*>(pagina(AbaRecebimento::Produtos)->layout())->addWidget(tabela(1));

    auto* menu = new QMenu(tabela(0));
    menu->setObjectName(QStringLiteral("pmnotas"));
    QAction* vernota = menu->addAction(QStringLiteral("Ver nota"));
    vernota->setObjectName(QStringLiteral("vernota1"));
    connect(vernota, &QAction::triggered, this, [this] { executa([this] { vernota1Click(); }); });
    tabela(0)->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabela(0), &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(tabela(0)->viewport()->mapToGlobal(p)); });

    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    layoutNumero()->insertWidget(2, sbconsulta);
    liga_consulta_numero_movimento(*this, sbconsulta, [this] { sbconsultaClick(); });
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    btngerar_cte_ = botao("btngerar_cte", QStringLiteral("Gerar CT-e"));
    auto* btnimprimir = botao("btnimprimir", QStringLiteral("Imprimir"));
    btnconsultar_pedidos_ = botao("btnconsultar_pedidos", QStringLiteral("Consultar Pedidos"));
    btnconsultar_pedidos_->setVisible(false);
    layoutBotoes()->insertWidget(2, btnexcluir_);
    layoutBotoes()->insertWidget(4, btnimprimir);
    layoutBotoes()->insertWidget(5, btngerar_cte_);
    layoutBotoes()->insertWidget(6, btnconsultar_pedidos_);
    connect(btnimprimir, &QPushButton::clicked, this,
            [this] { executa([this] { btnimprimirClick(); }); });
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });
    connect(btngerar_cte_, &QPushButton::clicked, this,
            [this] { executa([this] { btngerar_cteClick(); }); });
    connect(btnconsultar_pedidos_, &QPushButton::clicked, this,
            [this] { executa([this] { btnconsultar_pedidosClick(); }); });

    forms::MembroCodigo tomador =
        forms::MembroCodigo::de("tomador", "TOMADOR", kSqlPessoaRecebimento);
    tomador.semente = "NOME_TOMADOR";
    tomador.consulta = "frmcons_pessoa";
    tomador.cadastro = "frmcad_pessoa";
    tomador.papeis =
        forms::Clientes | forms::Fornecedores | forms::Funcionarios | forms::Transportadoras;
    tomador.preenche = {{"NOME_TOMADOR", "NOME"},
                        {"ENDERECO_TOMADOR", "ENDERECO"},
                        {"BAIRRO_TOMADOR", "BAIRRO"},
                        {"CIDADE_TOMADOR", "NOME_CIDADE"},
                        {"FONE_TOMADOR", "FONE_01"}};
    forms::MembroCodigo carrier =
        forms::MembroCodigo::de("transportadora", "TRANSPORTADORA", kSqlPessoaRecebimento);
    carrier.semente = "NOME_TRANSPORTADORA";
    carrier.consulta = "frmcons_pessoa";
    carrier.cadastro = "frmcad_pessoa";
    carrier.papeis = forms::Transportadoras;
    carrier.preenche = {{"NOME_TRANSPORTADORA", "NOME"}};
    // With digitado false the test passes whatever the role. The text returned names the person
    // who is not a carrier; nullopt means no objection.
    carrier.teste = [](const forms::LinhaCodigo& l, bool digitado,
                       db::ClientDataSet&) -> std::optional<QString> {
        if (digitado &&
            forms::coluna_linha(l, "TIPO_TRANSPORTADORA").trimmed() != QLatin1String("2")) {
            return forms::coluna_linha(l, "NOME").trimmed() +
                   QStringLiteral(" não está configurado como Transportadora. Verifique...");
        }
        return std::nullopt;
    };
    pessoas_ = {tomador, carrier};
    // Whether the codes may be changed is asked through the lambda at the time of use, because
    // both the edit state and the permission can differ from what they are while the window is
    // being built.
    codigos_ = new forms::CodigosCabecalho(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTelaRecebimento);
    codigos_->instala(pessoas_);
    liga_teclas_consulta_movimento(*this);

    for (std::size_t i = 0; i < declaracao().grades.size(); ++i) {
        // The family's own handler is kept and called after the flag is reset; replacing it
        // outright would lose what the grid already does on entry.
        grade(i).aoEntrar = [this, antes = grade(i).aoEntrar] {
            GravarPeloBotao = false;
            if (antes) {
                antes();
            }
        };
    }
    // Enter in "Série" on a last row with neither key nor supplier ends the invoices: "Gravar" is next.
    grade(0).tecla = [this, antes = grade(0).tecla](int k, Qt::KeyboardModifiers mods) {
        QTableView* t = tabela(0);
        db::ClientDataSet& l = registro().detalhe(0);
        // Column 2 is the series. Key and supplier must both be blank: with a supplier present the
        // user is still on the way to the number cell, and Enter has to go on there. A row being
        // inserted is cancelled first, so that no blank row is left to fail the key test in
        // beforePost.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier &&
            t->currentIndex().column() == 2 && t->currentIndex().row() == t->model()->rowCount() - 1 &&
            texto_coluna(l.fieldByName("IDENTIFICACAO_ARQUIVO_XML")).isEmpty() &&
            texto_coluna(l.fieldByName("FORNECEDOR")).isEmpty()) {
            if (l.state() == db::ClientDataSet::State::Insert) {
                l.cancel();
            }
            campo(QStringLiteral("btngravar"))->setFocus();
            return true;
        }
        return antes ? antes(k, mods) : false;
    };
    acrescenta_evento(cabecalho().afterOpen, [this](db::ClientDataSet&) { atualizaBotoes(); });
    ligaLinhas();
}

void Tfrmmov_recebimento_mercadoria::ligaLinhas() {
    db::ClientDataSet& notas = registro().detalhe(0);
    db::ClientDataSet& etiquetas = registro().detalhe(1);
    // The handlers hang on field objects, so they are set after each opening of the dataset. If it
    // is already open at this point, afterOpen has passed and they are attached directly further
    // down.
    const auto ligaNotas = [this] {
        db::ClientDataSet& n = registro().detalhe(0);
        n.fieldByName("IDENTIFICACAO_ARQUIVO_XML").onSetText =
            [this](db::Field&, const QString& t) { chaveDigitada(t); };
        n.fieldByName("FORNECEDOR").onSetText = [this](db::Field& f, const QString& t) {
            fornecedorDigitado(f, t);
        };
        n.fieldByName("NUMERO_NOTA_FISCAL").onSetText = [this](db::Field& f, const QString& t) {
            numeroNotaDigitado(f, t);
        };
    };
    const auto ligaEtiquetas = [this] {
        registro().detalhe(1).fieldByName("CODIGO_BARRA_LIDO").onSetText =
            [this](db::Field& f, const QString& t) { etiquetaLida(f, t); };
    };
    acrescenta_evento(notas.afterOpen, [ligaNotas](db::ClientDataSet&) { ligaNotas(); });
    acrescenta_evento(etiquetas.afterOpen,
                      [ligaEtiquetas](db::ClientDataSet&) { ligaEtiquetas(); });
    if (notas.active()) {
        ligaNotas();
    }
    if (etiquetas.active()) {
        ligaEtiquetas();
    }
    // A row is an NF-e of the receipt only with its key, and only once.
    acrescenta_evento(notas.beforePost, [this](db::ClientDataSet& ds) {
        // The Enter that ended a refused cell moves on no further.
        if (celulaRecusada_) {
            throw Abort();
        }
        // Both failures take the same way out: the row is cancelled before the message and the
        // abort, so it does not stay half entered in the grid. The duplicate test goes by purchase
        // entry number and leaves out the row's own SEQ, or an edited row would clash with itself.
        QString erro;
        if (texto_coluna(ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML")).isEmpty()) {
            erro = QStringLiteral("NFe não encontrada ou inválida. Verifique...");
        } else if (NotaRepetidaNoRecebimento(
                       inteiro_coluna(ds.fieldByName("NUMERO_LANCAMENTO_COMPRA")),
                       inteiro_coluna(ds.fieldByName("SEQ")))) {
            erro = QStringLiteral("Esta NFe de compra já se encontrada lançada neste recebimento.");
        }
        if (!erro.isEmpty()) {
            ds.cancel();
            mostra_mensagem(erro);
            throw Abort();
        }
    });
    acrescenta_evento(etiquetas.beforePost, [this](db::ClientDataSet&) {
        if (celulaRecusada_) {
            throw Abort();
        }
        // A label posted or deleted counts as a change to the receipt itself, so the header gets a
        // new save time through the same call in both events.
        marcaGravacao();
    });
    acrescenta_evento(etiquetas.beforeDelete, [this](db::ClientDataSet&) { marcaGravacao(); });
    acrescenta_evento(etiquetas.afterPost, [this](db::ClientDataSet& ds) {
        // Saves while scanning goes on, whenever the number of labels is a multiple of five: at 5,
        // 10 and 15, but not at 7. The test for more than 0 is needed because 0 % 5 is 0 as well.
        if (ds.recordCount() > 0 && ds.recordCount() % 5 == 0) {
            gravaEtiquetas();
        }
    });
}

// Decides where Enter goes. coluna is the column about to be entered and apos the one after the
// entry cell, so with a key filled a move to column 1 posts the row, queues a new one and answers
// 0. With the key blank the same move is let through to the supplier cell, where the other way of
// finding the invoice begins.
int Tfrmmov_recebimento_mercadoria::proximaLinha(std::size_t g, int coluna, int apos) {
    db::ClientDataSet& l = registro().detalhe(g);
    const char* entrada = g == 0 ? "IDENTIFICACAO_ARQUIVO_XML" : "CODIGO_BARRA_LIDO";
    if (coluna != apos || !em_edicao(l) || texto_coluna(l.fieldByName(entrada)).isEmpty()) {
        return coluna;
    }
    // The post can be aborted by beforePost; postou then stays false and no new row is opened
    // after the refused one.
    bool postou = false;
    executa([&] {
        l.post();
        postou = true;
    });
    if (postou) {
        // After the grid has finished moving: the new row starts at the entry column.
        QTimer::singleShot(0, this, [this, g] { executa([this, g] { grade(g).novaLinha(); }); });
    }
    return 0;
}

// Does not return, so code after a call to it is not reached; callers show their message first.
// Until the timer fires on a later turn of the event loop, beforePost rejects the row because of
// the flag.
void Tfrmmov_recebimento_mercadoria::recusa(std::size_t g) {
    // The next key or label is read into the same cell, whatever the grid's Enter does next.
    celulaRecusada_ = true;
    QTimer::singleShot(0, this, [this, g] {
        celulaRecusada_ = false;
        grade(g).vaiParaColuna(0);
    });
    throw Abort();
}

void Tfrmmov_recebimento_mercadoria::atualizaBotoes() {
    btnexcluir_->setEnabled(permite_excluir_tela);
}

// A receipt starts as Pendente and becomes Lançado through antesGravar(). fechando_ is reset so
// that a closing left unfinished on the previous record does not show its message for the new one.
void Tfrmmov_recebimento_mercadoria::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("STATUS").setValue(kRecebimentoPendente);
    c.fieldByName("RECEBIMENTO").setValue(QDate::currentDate());
    c.fieldByName("TIPO_SERVICO_CTE").setValue(QStringLiteral("Normal"));
    fechando_ = false;
    selecionaAba(AbaRecebimento::Notas);
}

void Tfrmmov_recebimento_mercadoria::valida() {
    db::ClientDataSet& c = cabecalho();
    // The code is passed on as text when it is above 0 and as an empty text otherwise, so a stored
    // 0 is reported as missing just like null.
    if (verifica_campo_nao_informado(inteiro_coluna(c.fieldByName("TOMADOR")) > 0
                                         ? texto_coluna(c.fieldByName("TOMADOR"))
                                         : QString(),
                                     QStringLiteral("Tomador"))) {
        focaCampo(QStringLiteral("edttomador"));
        throw Abort();
    }
    if (c.fieldByName("RECEBIMENTO").isNull() || !c.fieldByName("RECEBIMENTO").asDate().isValid()) {
        mostra_mensagem(QStringLiteral(
            "Data do Recebimento da Nota Fiscal não Informado ou Inválido. Verifique..."));
        focaCampo(QStringLiteral("edtrecebimento"));
        throw Abort();
    }
}

void Tfrmmov_recebimento_mercadoria::antesGravar() {
    GravarPeloBotao = true;
    fechando_ = false;
    // Answering no is not a refusal: the method returns without Abort and the status stays as it
    // was.
    if (!mostra_confirmacao(QStringLiteral("Deseja fechar o recebimento?"))) {
        return;
    }
    // Throws Abort when the check fails, so it has to come before fechando_ is set and the status
    // changes; gravacaoRecusada() then has nothing to undo.
    VerificaFechamento();
    // Closed in memory only: the message waits for the commit, and a refused save puts it back.
    db::ClientDataSet& c = cabecalho();
    statusAnterior_ = texto_coluna(c.fieldByName("STATUS"));
    fechando_ = true;
    if (!em_edicao(c)) {
        c.edit();
    }
    c.fieldByName("STATUS").setValue(kRecebimentoLancado);
    c.post();
}

void Tfrmmov_recebimento_mercadoria::aposGravar() {
    // The flag is true for a save that closes the receipt; other saves end here without a message.
    if (fechando_) {
        fechando_ = false;
        mostra_mensagem(QStringLiteral("Recebimento de Mercadorias ") +
                        QString::number(registro().numero()) +
                        QStringLiteral(" gravado com sucesso."));
    }
}

// Undoes the closing made in memory. The status is put back when the header says Lançado and did
// not say so before: a receipt that was Pendente returns to Pendente, while one that was already
// Lançado is left alone. Without a header row there is nothing to restore.
void Tfrmmov_recebimento_mercadoria::gravacaoRecusada() {
    if (!fechando_) {
        return;
    }
    fechando_ = false;
    db::ClientDataSet& c = cabecalho();
    if (c.active() && !c.isEmpty() &&
        texto_coluna(c.fieldByName("STATUS")) == kRecebimentoLancado &&
        statusAnterior_ != kRecebimentoLancado) {
        if (!em_edicao(c)) {
            c.edit();
        }
        c.fieldByName("STATUS").setValue(statusAnterior_);
        c.post();
    }
}

// Tests in turn that labels exist, that invoices exist and that the volumes read agree with the
// invoices. The first failure shows its message and throws Abort; the first two also open the tab
// where the data is missing.
void Tfrmmov_recebimento_mercadoria::VerificaFechamento() {
    db::ClientDataSet& etiquetas = registro().detalhe(1);
    db::ClientDataSet& notas = registro().detalhe(0);
    if (etiquetas.recordCount() == 0) {
        selecionaAba(AbaRecebimento::Produtos);
        mostra_mensagem(QStringLiteral("Informe os produtos/etiquetas."));
        throw Abort();
    }
    std::vector<QString> chaves;
    {
        // The clone has a cursor of its own, so walking the rows does not move the grid away from
        // the row the user is on.
        db::ClientDataSet n;
        n.cloneCursor(notas);
        for (n.first(); !n.eof(); n.next()) {
            const QString chave = texto_coluna(n.fieldByName("IDENTIFICACAO_ARQUIVO_XML"));
            if (!chave.isEmpty()) {
                chaves.push_back(chave);
            }
        }
    }
    if (chaves.empty()) {
        selecionaAba(AbaRecebimento::Notas);
        mostra_mensagem(QStringLiteral("Informe as notas fiscais!!!"));
        throw Abort();
    }
    std::vector<VolumeLido> lidos;
    lidos.reserve(static_cast<std::size_t>(etiquetas.recordCount()));
    {
        db::ClientDataSet e;
        e.cloneCursor(etiquetas);
        for (e.first(); !e.eof(); e.next()) {
            // These are the sales fields that etiquetaLida() filled from the label, with series
            // and number already stored as integers.
            lidos.push_back({inteiro_coluna(e.fieldByName("SERIE_NOTA_VENDA")),
                             inteiro_coluna(e.fieldByName("NUMERO_NOTA_VENDA")),
                             inteiro_coluna(e.fieldByName("VOLUME"))});
        }
    }
    const FechamentoRecebimento f =
        confere_volumes_recebimento(dm->Firebird, empresa_atual, chaves, lidos);
    // An empty list of differences is what lets the receipt close; otherwise the message is built
    // from the same result.
    if (!f.diferencas.isEmpty()) {
        mostra_mensagem(mensagem_diferenca_volumes(f));
        throw Abort();
    }
}

// Looks for the key among the company's stored rows and returns the receipt's number, or 0 when
// there is none. Rows still in memory are not seen here; NotaRepetidaNoRecebimento() covers those
// when a row is posted.
int Tfrmmov_recebimento_mercadoria::NotaJaEmRecebimento(const QString& chave) {
    db::Statement st(
        dm->Firebird,
        "SELECT FIRST 1 I.NUMERO FROM MOV_IT_RECEBIMENTO_MERCAD_NOTA I "
        "WHERE I.EMPRESA = :EMPRESA AND I.IDENTIFICACAO_ARQUIVO_XML = :IDENTIFICACAO_ARQUIVO_XML");
    st.param("EMPRESA") = empresa_atual;
    st.param("IDENTIFICACAO_ARQUIVO_XML") = chave.trimmed();
    st.execute();
    const int n = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

// Compares the purchase entry number with the other rows in memory, through a clone so that the
// grid stays put. If SEQ 1 and SEQ 2 both hold entry 350, either one clashes when posted; the row
// with the given seq is skipped.
bool Tfrmmov_recebimento_mercadoria::NotaRepetidaNoRecebimento(int compra, int seq) {
    db::ClientDataSet n;
    n.cloneCursor(registro().detalhe(0));
    for (n.first(); !n.eof(); n.next()) {
        if (inteiro_coluna(n.fieldByName("SEQ")) != seq &&
            inteiro_coluna(n.fieldByName("NUMERO_LANCAMENTO_COMPRA")) == compra) {
            return true;
        }
    }
    return false;
}

// Empties what the purchase invoice supplies and leaves SEQ and the CT-e columns alone. The row
// has to be in edit or insert when this is called.
void Tfrmmov_recebimento_mercadoria::LimpaNotaRecebimento() {
    db::ClientDataSet& l = registro().detalhe(0);
    for (const char* campo :
         {"IDENTIFICACAO_ARQUIVO_XML", "NUMERO_LANCAMENTO_COMPRA", "SERIE_NOTA_FISCAL",
          "NUMERO_NOTA_FISCAL", "NUMERO_PEDIDO_COMPRA", "FORNECEDOR", "NOME_FORNECEDOR", "VOLUME",
          "NUMERO_PEDIDO_VENDA", "DESTINATARIO", "NOME_DESTINATARIO"}) {
        l.fieldByName(campo).clear();
    }
}

// Opens the purchase invoice screen on the given entry. The number travels in the global
// numero_documento, which mostraNumero() also uses for this receipt, so the old value is kept and
// put back on both ways out. Returns the dialog's result, or 0 when the screen could not be
// created.
int Tfrmmov_recebimento_mercadoria::abreNotaCompra(int compra) {
    const int recebimento = numero_documento;
    numero_documento = compra;
    int resultado = 0;
    auto tela = criaTela(kTelaNotaCompraRecebida, this);
    if (!tela) {
        numero_documento = recebimento;
        abre_tela_ou_avisa(kTelaNotaCompraRecebida,
                           QStringLiteral("Lançamento das Notas Fiscais de Compra"), this);
        return 0;
    }
    resultado = tela->exec();
    // Destroyed before the number is put back, so whatever the screen does while it closes still
    // sees its own document.
    tela.reset();
    numero_documento = recebimento;
    restaura_tela(dm->Firebird, *this);
    return resultado;
}

// Fills the current row from a purchase invoice, found by key when chave is given and by entry
// number otherwise. The row is cleared first, so a return of false leaves it without an invoice.
// The values are copied after the last test has passed.
bool Tfrmmov_recebimento_mercadoria::IncluiNotaRecebimento(int numero, const QString& chave) {
    db::ClientDataSet& l = registro().detalhe(0);
    LimpaNotaRecebimento();
    const bool porChave = !chave.trimmed().isEmpty();
    const auto le = [&] {
        return porChave
                   ? le_nota_compra_recebida("N.CHAVE_ACESSO = :FILTRO", db::Value(chave.trimmed()))
                   : le_nota_compra_recebida("N.NUMERO = :FILTRO", db::Value(numero));
    };
    forms::LinhaCodigo nota = le();
    if (nota.empty()) {
        mostra_mensagem(QStringLiteral("Nota fiscal não encontrada. Verifique..."));
        return false;
    }
    const QString chaveNota = forms::coluna_linha(nota, "CHAVE_ACESSO").trimmed();
    // Tested before the invoice window opens, so the clerk is not sent to finish an invoice that
    // would be refused anyway.
    if (const int outro = NotaJaEmRecebimento(chaveNota); outro > 0) {
        mostra_mensagem(
            QStringLiteral(
                "A Referida Nota Fiscal já se encontra Lançada em outro recebimento. Verifique...\r"
                "Recebimento        ==>  ") +
            QString::number(outro) + QStringLiteral("\rNº Nota Fiscal     ==>  ") +
            forms::coluna_linha(nota, "NUMERO_NOTA_FISCAL").trimmed() +
            QStringLiteral("\rSérie Nota Fiscal  ==>  ") +
            forms::coluna_linha(nota, "SERIE_NOTA_FISCAL").trimmed() +
            QStringLiteral("\rFornecedor         ==>  ") +
            forms::coluna_linha(nota, "NOME_FORNECEDOR").trimmed());
        return false;
    }
    if (forms::coluna_linha(nota, "STATUS").trimmed() != QStringLiteral("Lançada")) {
        // The clerk finishes the invoice in its own window; -2 there is an entry given up.
        const int compra = forms::coluna_linha(nota, "NUMERO").toInt();
        if (abreNotaCompra(compra) == -2) {
            return false;
        }
        // Read again because the window may have changed the invoice, and the copy in memory still
        // has the old status. The entry number is used here whichever way the invoice was first
        // found.
        nota = le_nota_compra_recebida("N.NUMERO = :FILTRO", db::Value(compra));
        const QString status = forms::coluna_linha(nota, "STATUS").trimmed();
        if (nota.empty() || status != QStringLiteral("Lançada")) {
            mostra_mensagem(
                QStringLiteral(
                    "Para registrar esta chave de acesso é necessário finalizar a nota fiscal de "
                    "compra.\n\nSituação atual: \"") +
                status + QLatin1Char('"'));
            return false;
        }
    }
    // The row may have left edit mode while the other window was open, and the copies below need
    // it.
    if (!em_edicao(l)) {
        l.edit();
    }
    copia_coluna_nota(l, "IDENTIFICACAO_ARQUIVO_XML", nota, "CHAVE_ACESSO");
    copia_coluna_nota(l, "FORNECEDOR", nota, "FORNECEDOR");
    copia_nota_recebida(l, nota);
    return true;
}

// Takes what is scanned or typed in the key cell. The text is reduced to its digits, so a key
// typed in groups with spaces still matches. With no digits left the row is emptied and the user
// can go on to supplier, series and number.
void Tfrmmov_recebimento_mercadoria::chaveDigitada(const QString& t) {
    const QString chave = somente_numeros(t);
    if (chave.isEmpty()) {
        LimpaNotaRecebimento();
        return;
    }
    // The 0 given as entry number is not used, because a key that is not empty selects the search
    // by key.
    if (!IncluiNotaRecebimento(0, chave)) {
        recusa(0);
    }
}

void Tfrmmov_recebimento_mercadoria::fornecedorDigitado(db::Field& f, const QString& t) {
    db::ClientDataSet& l = registro().detalhe(0);
    // The leading zero makes an empty cell read as code 0: "" becomes "0", and "15" becomes "015",
    // read in base ten as 15. Text with letters fails to convert and also gives 0.
    const int codigo = (QStringLiteral("0") + t.trimmed()).toInt();
    const forms::LinhaCodigo p = forms::le_linha_codigo(
        "SELECT CADASTRO, NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
        {{"CADASTRO", db::Value(codigo)}});
    // An unknown code clears the cell and lets the user move on, whereas a person without the
    // supplier role throws Abort before the field is touched.
    if (p.empty()) {
        mostra_mensagem(QStringLiteral("Fornecedor não encontrado ou inválido! Verifique..."));
        f.clear();
        l.fieldByName("NOME_FORNECEDOR").clear();
        return;
    }
    if (forms::coluna_linha(p, "TIPO_FORNECEDOR").trimmed() != QLatin1String("2")) {
        mostra_mensagem(forms::coluna_linha(p, "NOME").trimmed() +
                        QStringLiteral(" não está configurado(a) como fornecedor! Verifique..."));
        throw Abort();
    }
    f.setValue(codigo);
    l.fieldByName("NOME_FORNECEDOR").setValue(forms::coluna_linha(p, "NOME").trimmed());
}

void Tfrmmov_recebimento_mercadoria::numeroNotaDigitado(db::Field& f, const QString& t) {
    // Last step of the manual way in: supplier and series must already be in the row, since the
    // three together identify the invoice. The number is kept in the cell when setValue() is
    // reached near the end.
    db::ClientDataSet& l = registro().detalhe(0);
    // The number typed is not kept; the cursor goes to the cell still missing.
    const auto volta = [&](int coluna) {
        f.clear();
        // Works like recusa(), with the difference that the cursor ends in the column given, 1 for
        // the supplier or 2 for the series.
        celulaRecusada_ = true;
        QTimer::singleShot(0, this, [this, coluna] {
            celulaRecusada_ = false;
            grade(0).vaiParaColuna(coluna);
        });
        throw Abort();
    };
    if (inteiro_coluna(l.fieldByName("FORNECEDOR")) < 1) {
        mostra_mensagem(QStringLiteral("O fornecedor deve ser informado. Verifique..."));
        volta(1);
    }
    if (texto_coluna(l.fieldByName("SERIE_NOTA_FISCAL")).isEmpty()) {
        mostra_mensagem(QStringLiteral("A série deve ser informada. Verifique..."));
        volta(2);
    }
    // A cell without digits gives 0, and so does a number too long for an int; either is then
    // searched as invoice 0.
    const int numero = (QStringLiteral("0") + somente_numeros(t)).toInt();
    const forms::LinhaCodigo nota = forms::le_linha_codigo(
        kSqlNotaCompraPorFornecedor,
        {{"EMPRESA", db::Value(empresa_atual)},
         {"FORNECEDOR", db::Value(inteiro_coluna(l.fieldByName("FORNECEDOR")))},
         {"SERIE", db::Value(texto_coluna(l.fieldByName("SERIE_NOTA_FISCAL")))},
         {"NUMERO", db::Value(numero)}});
    if (nota.empty()) {
        // No invoice matched, so supplier, series and key are emptied as well and the row is back
        // at its start. beforePost will not let it through without a key.
        for (const char* campo :
             {"IDENTIFICACAO_ARQUIVO_XML", "NUMERO_LANCAMENTO_COMPRA", "SERIE_NOTA_FISCAL",
              "NUMERO_PEDIDO_COMPRA", "FORNECEDOR", "NOME_FORNECEDOR"}) {
            l.fieldByName(campo).clear();
        }
        f.clear();
        return;
    }
    const QString chave = forms::coluna_linha(nota, "CHAVE").trimmed();
    // The test needs a key to search for, so an invoice without one passes on; its row then stops
    // at the key test in beforePost.
    if (!chave.isEmpty() && NotaJaEmRecebimento(chave) > 0) {
        mostra_mensagem(
            QStringLiteral(
                "A Referida Nota Fiscal já se encontra Lançada no Sistema. Verifique...\r"
                "Nº Nota Fiscal      ==>  ") +
            QString::number(numero) + QStringLiteral("\rSérie Nota Fiscal  ==>  ") +
            texto_coluna(l.fieldByName("SERIE_NOTA_FISCAL")) +
            QStringLiteral("\rFornecedor          ==>  ") +
            forms::coluna_linha(nota, "NOME_FORNECEDOR").trimmed());
        throw Abort();
    }
    f.setValue(numero);
    l.fieldByName("IDENTIFICACAO_ARQUIVO_XML")
        .setValue(chave.isEmpty() ? db::Value() : db::Value(chave));
    copia_coluna_nota(l, "NUMERO_PEDIDO_COMPRA", nota, "NUMERO_PEDIDO_COMPRA");
    copia_nota_recebida(l, nota);
}

// Checks a label in order: readable, not yet read, its invoice present in this receipt, its volume
// within the invoice's count. recusa() ends the method at the first failure, so the fields are
// written after the last test and a refused label changes nothing in the row. A blank text returns
// early and leaves the field as it is.
void Tfrmmov_recebimento_mercadoria::etiquetaLida(db::Field& f, const QString& t) {
    if (t.trimmed().isEmpty()) {
        return;
    }
    const std::optional<EtiquetaVolume> e = le_etiqueta_volume(t);
    if (!e) {
        mostra_mensagem(mensagem_etiqueta_invalida(t));
        recusa(1);
    }
    db::ClientDataSet& linha = registro().detalhe(1);
    const int seq = inteiro_coluna(linha.fieldByName("SEQ"));
    {
        // The comparison uses e->lido, the same form that is stored in the field at the end. The
        // row's own SEQ is skipped, so reading a label again in its own row is accepted.
        db::ClientDataSet outras;
        outras.cloneCursor(linha);
        for (outras.first(); !outras.eof(); outras.next()) {
            if (inteiro_coluna(outras.fieldByName("SEQ")) != seq &&
                texto_coluna(outras.fieldByName("CODIGO_BARRA_LIDO")) == e->lido) {
                mostra_mensagem(
                    QStringLiteral("O Código de barras \"") + e->lido +
                    QStringLiteral("\" já encontra-se lançado neste recebimento. Verifique!!!"));
                recusa(1);
            }
        }
    }
    // Series and number compared as numbers: an invoice stored under series "001" is the label's 1.
    const int serie = e->serie.toInt();
    const int numero = e->numero.toInt();
    // Stays empty when no invoice matches. A matching invoice whose VOLUME is null gives 0
    // instead, and the volume test below then refuses labels of volume 1 and above. The loop stops
    // at the first match.
    std::optional<int> volumes;
    {
        db::ClientDataSet n;
        n.cloneCursor(registro().detalhe(0));
        for (n.first(); !n.eof() && !volumes; n.next()) {
            bool ok = false;
            // toInt() gives 0 for a series that is not a number; ok keeps such a series from
            // matching a label of series 0.
            const int s = texto_coluna(n.fieldByName("SERIE_NOTA_FISCAL")).toInt(&ok);
            if (ok && s == serie && inteiro_coluna(n.fieldByName("NUMERO_NOTA_FISCAL")) == numero) {
                volumes = inteiro_coluna(n.fieldByName("VOLUME"));
            }
        }
    }
    if (!volumes) {
        mostra_mensagem(QStringLiteral("A nota fiscal \"") + e->numero + QLatin1Char('/') +
                        e->serie +
                        QStringLiteral("\" ainda não foi lançada neste recebimento. Verifique!!!"));
        recusa(1);
    }
    // With 3 volumes on the invoice, a label for volume 3 passes and one for volume 4 is refused.
    if (*volumes < e->volume) {
        mostra_mensagem(
            QStringLiteral("O volume lido é maior que o número de volumes da nota fiscal:") +
            obtem_quebra_linha() + QStringLiteral("volume lido: ") + QString::number(e->volume) +
            obtem_quebra_linha() + QStringLiteral("volumes da nota fiscal: ") +
            QString::number(*volumes) + obtem_quebra_linha_dupla() +
            QStringLiteral("Verifique..."));
        recusa(1);
    }
    f.setValue(e->lido);
    linha.fieldByName("CODIGO_BARRA").setValue(e->produto);
    linha.fieldByName("VOLUMES_PRODUTO").setValue(1);
    linha.fieldByName("QUANTIDADE").setValue(1.0);
    linha.fieldByName("VOLUME").setValue(e->volume);
    linha.fieldByName("SERIE_NOTA_VENDA").setValue(serie);
    linha.fieldByName("NUMERO_NOTA_VENDA").setValue(numero);
    // The order number is stored as an int, so it is read wide and its range is tested first: 4512
    // is kept, while 0, unreadable text or 3000000000, which is above INT_MAX (2147483647), leaves
    // the column null.
    const qlonglong pedido = e->pedido.toLongLong();
    linha.fieldByName("NUMERO_PEDIDO_VENDA")
        .setValue(pedido > 0 && pedido <= INT_MAX ? db::Value(static_cast<int>(pedido))
                                                  : db::Value());
}

// Stamps the header, so that a change in the labels alone also changes the receipt's own record. A
// receipt already stored is locked as well; a new one has no stored record to lock.
void Tfrmmov_recebimento_mercadoria::marcaGravacao() {
    db::ClientDataSet& c = cabecalho();
    if (!em_edicao(c)) {
        c.edit();
    }
    c.fieldByName("DATA_HORA_GRAVACAO").setValue(QDateTime::currentDateTime());
    c.post();
    if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
        bloqueiaRegistro();
    }
}

// A label read and not yet moved off is no label of the receipt until its row is finished.
bool Tfrmmov_recebimento_mercadoria::descartaLinhaAoGravar(std::size_t detalhe) const {
    return detalhe == static_cast<std::size_t>(AbaRecebimento::Produtos);
}

// The save made during scanning. A stored receipt is locked and released before it is written, in
// the same order as in btnexcluirClick(). The number is shown after a save that succeeded, because
// a new receipt may have just received it.
void Tfrmmov_recebimento_mercadoria::gravaEtiquetas() {
    if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
        bloqueiaRegistro();
        registro().libera();
    }
    db::ClientDataSet& c = cabecalho();
    if (!em_edicao(c)) {
        c.edit();
    }
    c.fieldByName("DATA_HORA_GRAVACAO").setValue(QDateTime::currentDateTime());
    c.post();
    if (registro().grava()) {
        mostraNumero();
    }
}

// Keeps the global in step with the receipt on screen, which matters because abreNotaCompra()
// saves and restores it. setModified(false) keeps the number from counting as typed by the user.
void Tfrmmov_recebimento_mercadoria::mostraNumero() {
    numero_documento = registro().numero();
    if (auto* e = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")))) {
        e->setText(QString::number(numero_documento));
        e->setModified(false);
    }
}

void Tfrmmov_recebimento_mercadoria::sbconsultaClick() {
    consultaNumero(QStringLiteral("frmcons_recebimento_mercadoria"));
}

void Tfrmmov_recebimento_mercadoria::btnexcluirClick() {
    // The receipt is read again before the question, so what is deleted is the record as now
    // stored. A number below 1, a receipt not yet saved or one that cannot be reopened ends in the
    // notice and a cleared window.
    const int n = registro().numero();
    auto& r = dynamic_cast<forms::RegistroMovimento&>(registro());
    if (n < 1 || r.estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !r.abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(QStringLiteral("Recebimento de Mercadoria"));
        btnlimparClick();
        return;
    }
    if (confirma_exclusao(QStringLiteral("Desejas Realmente Excluir o Recebimento de Mercadoria"),
                          texto_coluna(cabecalho().fieldByName("NOME_TRANSPORTADORA")))) {
        bloqueiaRegistro();
        r.libera();
        cabecalho().deleteRecord();
        // The label rows have no key to the receipt: they go with it, in the same transaction.
        EtapasGravacao etapas;
        // The deletes run for step 0 and are skipped for the others, so they happen once and
        // before that step is applied. n is captured by value because the lambda is called later,
        // from inside grava().
        etapas.antesAplicar = [n](std::size_t i) {
            if (i != 0) {
                return;
            }
            for (const char* sql : {"DELETE FROM MOV_IT_RECEBIMENTO_MERCADORIA WHERE EMPRESA = "
                                    ":EMPRESA AND NUMERO = :NUMERO",
                                    "DELETE FROM MOV_IT_RECEBIMENTO_MERCAD_NOTA WHERE EMPRESA = "
                                    ":EMPRESA AND NUMERO = :NUMERO"}) {
                db::Statement st(dm->Firebird, sql, &dm->Firebird.defaultTransaction());
                st.param("EMPRESA") = empresa_atual;
                st.param("NUMERO") = n;
                st.execute();
                st.close();
            }
        };
        r.grava({}, etapas);
    }
    btnlimparClick();
}

// Prints the sales invoices tied to the received goods, not the purchase invoices in the grid.
// kSqlDanfesRecebimento goes from the purchase items to their purchase orders, on to the sales
// orders behind those, and to the sales invoices; its ordering by carrier keeps each carrier's
// sheets together.
void Tfrmmov_recebimento_mercadoria::btnimprimirClick() {
    if (!mostra_confirmacao(QStringLiteral("Deseja realmente imprimir as notas fiscais?"))) {
        return;
    }
    struct Danfe {
        QString serie, numero, identificacao;
    };
    std::vector<Danfe> danfes;
    {
        db::Statement st(dm->Firebird, kSqlDanfesRecebimento);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = registro().numero();
        st.execute();
        while (st.next()) {
            const auto t = [&st](int i) {
                return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed();
            };
            danfes.push_back({t(0), t(1), t(2)});
        }
        st.close();
    }
    // The dialog answers through this global. It is zeroed first, so that closing the dialog
    // without a choice counts as no copies and ends the printing.
    quantidade_copias = 0;
    mostra_destino_danfe(this);
    if (!(quantidade_copias > 0)) {
        return;
    }
    fiscal::ComponentesFiscais& k = fiscal::componentes_fiscais();
    k.ZxNFeDANFeRL1.DefineNumCopias(quantidade_copias);
    k.ZxNFeDANFeRL1.MostraPreview = false;
    k.ZxNFeDANFeRL1.CasasDecimais().DefinevUnCom(4);
    // The component is shared, so invoices loaded by an earlier job are dropped before these are
    // added; otherwise they would be printed again.
    k.ZxNFe1.NotasFiscais.Clear();
    const bool mensal = k.ZxNFe1.Configuracoes().Arquivos().SepararPorMes();
    for (const Danfe& d : danfes) {
        const QString xml =
            caminho_xml_nota(diretorio_servidor, empresa_atual, d.identificacao, mensal);
        // A file that is missing or fails to load is reported and skipped. If one of three
        // invoices has no XML, the other two are still printed.
        bool carregou = false;
        if (!d.identificacao.isEmpty() && QFile::exists(xml)) {
            try {
                carregou = k.ZxNFe1.NotasFiscais.CarregaArquivo(xml.toStdString(), false);
            } catch (const std::exception&) {
                carregou = false;  // told below, like a missing file; the others still print
            }
        }
        if (!carregou) {
            mostra_mensagem(QStringLiteral("O arquivo XML da nota de série ") + d.serie +
                            QStringLiteral(" e número ") + d.numero +
                            QStringLiteral(" não foi encontrado. Verifique..."));
        }
    }
    // With nothing loaded the method ends here, before a printer is chosen; the user has already
    // been told of the files that were not found.
    if (k.ZxNFe1.NotasFiscais.Count() == 0) {
        return;
    }
    k.ZxNFeDANFeRL1.Impressora = obtem_impressora_padrao();
    confirma_assinatura_nfe_carregada();
    k.ZxNFe1.NotasFiscais.ImprimeDANFE();
}

// Gathers the blank company settings before showing them, so the user gets one message with the
// full list and not one per setting. The test is whether a value is filled in, not whether it is
// right.
bool Tfrmmov_recebimento_mercadoria::VerificaParametrosCTe() {
    struct Parametro {
        const char* coluna;
        const char* linha;
    };
    static const Parametro parametros[] = {
        {"CERTIFICADO_DIGITAL_CTE", "- Certificado Digital"},
        {"SERIE_CTE", "- Série do CT-e"},
        {"PRODUTO_PADRAO_CTE", "- Produto Predominante"},
        {"REGISTRO_TRANSPORTE_RODOVIARIO", "- RNTRC"},
        {"CFOP_CTE_INTERNA", "- CFOP padrão para operações internas"},
        {"CFOP_CTE_EXTERNA", "- CFOP padrão para operações interestaduais"},
    };
    QStringList faltam;
    for (const Parametro& p : parametros) {
        if (texto_coluna(dm->qryempresa.fieldByName(p.coluna)).isEmpty()) {
            faltam << QString::fromUtf8(p.linha);
        }
    }
    if (faltam.isEmpty()) {
        return true;
    }
    mostra_mensagem(
        QStringLiteral(
            "Para gerar os CT-es, é necessário acessar as configurações do sistema para informar "
            "alguns parâmetros obrigatórios para a geração automática: \n") +
        faltam.join(QLatin1Char('\n')));
    return false;
}

void Tfrmmov_recebimento_mercadoria::btngerar_cteClick() {
    if (!mostra_confirmacao(
            QStringLiteral("Deseja realmente gerar os CT-es a partir deste recebimento?"))) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    // A header without a row, neither stored nor being typed, is treated like one that is not
    // Lançado, and its STATUS is not read.
    const bool linha = c.active() && (!c.isEmpty() || em_edicao(c));
    if (!linha || texto_coluna(c.fieldByName("STATUS")) != kRecebimentoLancado) {
        mostra_mensagem(QStringLiteral(
            "O recebimento deve estar com o status \"Lançado\" para poder gerar os CT-es."));
        return;
    }
    if (!VerificaParametrosCTe()) {
        return;
    }
    // The CT-e screen is opened with the receipt's number in this global. It goes back to 0
    // afterwards, so a later opening of that screen finds no receipt set.
    numero_recebimento_cte = registro().numero();
    abre_tela_ou_avisa(kTelaCteRecebimento, QStringLiteral("Emissão do Conhecimento de Transporte"),
                       this);
    numero_recebimento_cte = 0;
    restaura_tela(dm->Firebird, *this);
    btnlimparClick();
}

void Tfrmmov_recebimento_mercadoria::btnconsultar_pedidosClick() {
    // The receipt is saved first when "Gravar" is enabled, so that the number read below belongs
    // to a stored receipt.
    if (campo(QStringLiteral("btngravar"))->isEnabled()) {
        focaCampo(QStringLiteral("btngravar"));
        btngravarClick();
    }
    numero_recebimento_consulta = registro().numero();
    abre_tela_ou_avisa(QStringLiteral("frmmov_recebimento_mercadoria_consulta_pedido"),
                       QStringLiteral("Pedidos de Venda com Produtos Liberados"), this);
}

void Tfrmmov_recebimento_mercadoria::vernota1Click() {
    db::ClientDataSet& l = registro().detalhe(0);
    // The menu can be opened over an empty grid. Without a row, or with a row that has no purchase
    // entry yet, there is nothing to show and the click is ignored.
    if (!l.active() || (l.isEmpty() && !em_edicao(l))) {
        return;
    }
    const int compra = inteiro_coluna(l.fieldByName("NUMERO_LANCAMENTO_COMPRA"));
    if (compra < 1) {
        return;
    }
    abreNotaCompra(compra);
}

std::unique_ptr<QDialog> cria_tela_recebimento_mercadoria(QWidget* pai) {
    return std::make_unique<Tfrmmov_recebimento_mercadoria>(pai);
}

void registra_tela_recebimento_mercadoria() {
    // Ties the screen's name to its factory, so that the window can be opened by name without the
    // caller knowing its class.
    registerScreen(kTelaRecebimento, kTituloRecebimento, cria_tela_recebimento_mercadoria);
}

}  // namespace zx::transporte
