/*
 * Lets the user pick one kind of document to print for the receivable that the caller left in the
 * login state. That state is global, so the window copies the identifying values when it is built
 * and puts them back before each option runs. Depending on the option, it opens another registered
 * window, calls a routine of the report library or builds the open-titles report itself. Company
 * settings decide which options are enabled and, for several of them, whether the DOS or the
 * Windows routine prints. The window stays open after printing, so several documents can be
 * printed in turn.
 */
#include "finance/receivables/umov_contas_receber_opcao_impressao.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_recibo.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"
#include "sales/repasse_titulos.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace zx {

namespace opcao_impressao_receber {

// Shared by both routes in imprime_boleto: the window opened for the user to choose an account,
// and the one built but not shown when there is a single account.
const QString kTelaBoleto = QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario");

// One radio button. nome becomes the button's object name and is also the key that
// btnselecionarClick looks up, so a new row needs an entry with the same name there; without one,
// choosing it does nothing.
struct OpcaoImpressao {
    const char* nome;
    const char* legenda;
    const char* chave;  // the company switch that enables it; none: always enabled
};
// Row order is the order on screen, and showEvent pairs row i with button i.
const OpcaoImpressao kOpcoes[] = {
    {"rbrecibo", "Recibo", nullptr},
    {"rbboleto_bancario", "Boleto Bancário", "IMPRIME_BOLETO_BANCARIO"},
    {"rbnota_promissoria", "Nota Promissória", "IMPRIME_NOTA_PROMISSORIA"},
    {"rbcarne_cobranca", "Carnê de Cobrança", "IMPRIME_CARNE_COBRANCA"},
    {"rbtitulos_aberto", "Títulos em Aberto", nullptr},
    {"rbcontrato_compra_venda", "Contrato Compra e Venda", "IMPRIME_CONTRATO_COMPRA_VENDA"},
    {"rbduplicata", "Duplicata", "IMPRIME_DUPLICATA"},
    {"rbcomprovante_entrega", "Comprovante de Entrega", nullptr},
};

// Reads a company setting as trimmed text, so padding does not defeat the comparisons with "DOS".
// A missing column gives an empty string, which matches none of those comparisons and leaves the
// callers on their non-DOS route.
QString opcao_empresa(const char* coluna) {
    if (auto* f = dm->qryempresa.findField(coluna)) {
        return f->asString().trimmed();
    }
    return {};
}

class Tfrmmov_contas_receber_opcao_impressao : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber_opcao_impressao(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
        setWindowTitle(QStringLiteral("Opção de Impressão"));
        // By the time this body runs, documento_ has already taken its copy, because members are
        // initialised before the constructor body. Nothing done from here on changes which
        // document the window prints.
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();

        auto* layout = new QVBoxLayout(this);
        rgopcao_ = new QGroupBox(QStringLiteral(" Opção "), this);
        rgopcao_->setObjectName(QStringLiteral("rgopcao"));
        auto* grupo = new QVBoxLayout(rgopcao_);
        for (const OpcaoImpressao& o : kOpcoes) {
            // The captions hold accented letters in UTF-8, so they need fromUtf8; the object names
            // are plain ASCII.
            auto* r = new QRadioButton(QString::fromUtf8(o.legenda), rgopcao_);
            r->setObjectName(QString::fromLatin1(o.nome));
            grupo->addWidget(r);
            opcoes_.push_back(r);
        }
        layout->addWidget(rgopcao_);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"), [this] { btnselecionarClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
    }

protected:
    // Applies the company switches each time the window is shown. Rows without a switch are left
    // alone and stay enabled. Focus is set after this, since the search for the first enabled
    // button depends on the result.
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        for (std::size_t i = 0; i < opcoes_.size(); ++i) {
            if (kOpcoes[i].chave) {
                opcoes_[i]->setEnabled(verifica_parametro_empresa(QString::fromLatin1(kOpcoes[i].chave)));
            }
        }
        for (QRadioButton* r : opcoes_) {
            if (r->isEnabled()) {
                r->setFocus();
                break;
            }
        }
    }

private:
    // Finds the button by object name. An unknown name counts as not checked, so a misspelt key
    // raises no error.
    bool marcada(const char* nome) const {
        for (QRadioButton* r : opcoes_) {
            if (r->objectName() == QLatin1String(nome)) {
                return r->isChecked();
            }
        }
        return false;
    }

    // Runs the action of the checked option. With nothing checked the loop ends without doing
    // anything, and the window stays open.
    void btnselecionarClick() {
        const std::pair<const char*, std::function<void()>> acoes[] = {
            {"rbrecibo", [this] { imprime_recibo(); }},
            {"rbboleto_bancario", [this] { imprime_boleto(); }},
            {"rbnota_promissoria", [this] { imprime_nota_promissoria(); }},
            {"rbcarne_cobranca", [this] { imprime_carne(); }},
            {"rbtitulos_aberto", [this] { imprime_titulos_em_aberto(); }},
            {"rbcontrato_compra_venda",
             [this] {
                 abre(QStringLiteral("frmmov_emissao_contrato_compra_venda"),
                      QStringLiteral("Emissão do Contrato de Compra e Venda"));
             }},
            {"rbduplicata", [this] { imprime_duplicata(); }},
            {"rbcomprovante_entrega",
             [this] {
                 abre(QStringLiteral("frmmov_comprovante_entrega"), QStringLiteral("Emissão do Comprovante de Entrega"));
             }},
        };
        for (const auto& [nome, acao] : acoes) {
            if (marcada(nome)) {
                // Must come before the action: an earlier option may have changed the login state,
                // and the actions read the globals, not this copy.
                documento_.repoe();
                acao();
                return;
            }
        }
    }

    // The document this window prints for, as its caller handed it over: the windows an option
    // opens use the login state for their own records (the delivery receipt clears the kind and
    // the texts once it has used them), and every later option is still for this document.
    struct Documento {
        // These initialisers read the globals once, as the window is constructed, so the caller
        // has to set them before creating it.
        QString caixa = documento_referencia, tipo = tipo_documento, serie = serie_documento,
                historico = historico_titulo, observacao = observacao_documento;
        int cliente = cliente_selecionado, numero = numero_documento;
        void repoe() const {
            documento_referencia = caixa;
            tipo_documento = tipo;
            serie_documento = serie;
            historico_titulo = historico;
            observacao_documento = observacao;
            cliente_selecionado = cliente;
            numero_documento = numero;
        }
    } documento_;

    // Opening another window can replace the current screen title, as this window's own
    // constructor does, so the title is put back once control returns here.
    void abre(const QString& tela, const QString& titulo) {
        abre_tela_ou_avisa(tela, titulo, this);
        titulo_tela_atual = windowTitle();
    }

    // ---- receipt

    void imprime_recibo() {
        // Cleared first so that a number left from an earlier receipt cannot reach the receipt
        // window when nothing is saved below.
        numero_recibo = 0;
        // Takes the charge instruction from the first of the client's payments on that date, in
        // key order. The LEFT JOIN keeps a payment whose title row is not found; the instruction
        // is then null, as it is when there is no payment at all.
        db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 R.INSTRUCAO_COBRANCA R_INSTRUCAO_COBRANCA
FROM MOV_IT_CONTAS_RECEBER I
LEFT JOIN MOV_CONTAS_RECEBER R ON R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND R.DOCUMENTO = I.DOCUMENTO
  AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA
WHERE I.EMPRESA = :EMPRESA AND I.CLIENTE = :CLIENTE AND I.DATA_PAGAMENTO = :DATA_PAGAMENTO
ORDER BY I.CAIXA, I.DOCUMENTO, I.NUMERO, I.SERIE, I.PARCELA, I.SEQ)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente_selecionado;
        st.param("DATA_PAGAMENTO") = data_pagamento;
        st.execute();
        const db::Value instrucao = st.next() ? st.fieldByName("R_INSTRUCAO_COBRANCA") : db::Value();
        st.close();
        const double valor = receber::soma_pagamentos_do_dia(false, cliente_selecionado, data_pagamento);

        // A receipt is saved only for a positive total. With a total of 0 the window still opens,
        // with numero_recibo at 0.
        if (valor > 0) {
            numero_recibo = receber::grava_recibo_pagamentos(cliente_selecionado, data_pagamento, valor,
                                                             QStringLiteral("Receita"), instrucao);
            if (numero_recibo == 0) {
                // The save told why; no receipt window on a number that has no receipt.
                return;
            }
        }
        abre(QStringLiteral("frmmov_recibo"), QStringLiteral("Emissão de Recibo"));
    }

    // ---- library routines

    struct Contexto {
        // Holds the arguments for the library calls in the form they take. The byte arrays own the
        // text behind constData(), so the Contexto must be a named local that outlives the call.
        // Build it after repoe(), since it reads the globals. A series of " 1 " becomes 1; an
        // empty or non-numeric one becomes 0.
        QByteArray caixa = documento_referencia.toUtf8();
        QByteArray documento = tipo_documento.toUtf8();
        int serie = serie_documento.trimmed().toInt();
    };

    // The DOS setting goes straight to the library. Otherwise the number of accounts set up for
    // boletos decides: none shows a message, one prints directly, and two or more open the window
    // for a choice.
    void imprime_boleto() {
        if (opcao_empresa("OPCAO_BOLETO_BANCARIO") == QLatin1String("DOS")) {
            const Contexto c;
            chama_dll_relatorios<imprime_boleto_bancario_dos_t>("imprime_boleto_bancario_dos", c.caixa.constData(),
                                                                c.documento.constData(), cliente_selecionado,
                                                                numero_documento, c.serie);
            return;
        }
        db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO FROM CAD_CONTA
WHERE EMPRESA = :EMPRESA AND GERA_BOLETO_BANCARIO = '2' ORDER BY CADASTRO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        std::vector<int> contas;
        while (st.next()) {
            contas.push_back(st.fieldByName("CADASTRO").asInteger());
        }
        st.close();
        if (contas.empty()) {
            mostra_mensagem(
                QStringLiteral("Nenhuma Conta Bancária está Configurada para Gerar Boleto Bancário. Verifique..."));
            return;
        }
        if (contas.size() > 1) {
            // Zero tells the window that no account has been chosen yet; a number from an earlier
            // print must not remain here.
            conta_selecionada = 0;
            abre(kTelaBoleto, QStringLiteral("Impressão de Boleto Bancário"));
            return;
        }
        // Set before the window is created, so that it is in place for both its construction and
        // its print button.
        conta_selecionada = contas.front();
        // One account: nothing to choose, the boletos are printed without showing the window.
        std::unique_ptr<QDialog> boleto = criaTela(kTelaBoleto, this);
        // If the screen cannot be created, the ordinary opening route is taken instead.
        if (!boleto) {
            abre(kTelaBoleto, QStringLiteral("Impressão de Boleto Bancário"));
            return;
        }
        // The button is found by its object name, so renaming it in the boleto window would break
        // this route. click() runs directly connected handlers before it returns, so the window
        // can be destroyed right after.
        if (auto* imprimir = boleto->findChild<QPushButton*>(QStringLiteral("btnimprimir"))) {
            imprimir->click();
        }
        boleto.reset();
        titulo_tela_atual = windowTitle();
    }

    void imprime_nota_promissoria() {
        const QString opcao = opcao_empresa("OPCAO_NOTA_PROMISSORIA");
        // Three settings are told apart here: "DOS / WINDOWS", "DOS" and everything else,
        // including an empty or missing one, which selects the Windows routine.
        const char* rotina = opcao == QLatin1String("DOS / WINDOWS") ? "imprime_nota_promissoria"
                             : opcao == QLatin1String("DOS")         ? "imprime_nota_promissoria_dos"
                                                                     : "imprime_nota_promissoria_windows";
        const Contexto c;
        // The argument order differs between the library routines: here the company follows the
        // two texts, in imprime_duplicata it comes first, and the carnê takes none. Neighbouring
        // arguments are plain integers, so swapping two of them would still compile.
        chama_dll_relatorios<imprime_nota_promissoria_t>(rotina, c.caixa.constData(), c.documento.constData(),
                                                         empresa_atual, cliente_selecionado, numero_documento, c.serie);
    }

    void imprime_carne() {
        const char* rotina = opcao_empresa("OPCAO_CARNE_COBRANCA") == QLatin1String("DOS")
                                 ? "imprime_carne_cobranca_dos"
                                 : "imprime_carne_cobranca_windows";
        const Contexto c;
        chama_dll_relatorios<imprime_carne_cobranca_t>(rotina, c.caixa.constData(), c.documento.constData(),
                                                       cliente_selecionado, numero_documento, c.serie);
    }

    void imprime_duplicata() {
        const char* rotina =
            opcao_empresa("OPCAO_DUPLICATA") == QLatin1String("DOS") ? "imprime_duplicata_dos" : "imprime_duplicata_windows";
        const Contexto c;
        chama_dll_relatorios<imprime_duplicata_t>(rotina, empresa_atual, c.caixa.constData(), c.documento.constData(),
                                                  cliente_selecionado, numero_documento, c.serie);
    }

    // ---- open titles

    void imprime_titulos_em_aberto() {
        // Stays 0 when the company table lacks the column, so no grace days are passed on.
        int carencia = 0;
        if (auto* f = dm->qryempresa.findField("DIAS_ATRAZO_TAXA_JUROS_MENSAL")) {
            carencia = f->asInteger();
        }
        // Read before the destination dialog appears, so the printed figures are those of the
        // moment the option was chosen, however long the dialog stays open.
        const receber::TitulosEmAberto titulos = receber::le_titulos_em_aberto(
            empresa_atual, cliente_selecionado, relogio().date(), valor_juros_calculado, carencia);
        // Preselects the screen as destination and offers the DOS choice unticked. The dialog's
        // answer comes back through globals, read just below.
        mostra_destino(this, [](TfrmDestino& d) {
            d.cbdos->setEnabled(true);
            d.cbdos->setChecked(false);
            d.rbVideo->setChecked(true);
        });
        titulo_tela_atual = windowTitle();
        const int destino = contador_linhas_impressao;
        if (destino == 0) {
            return;  // "Sair" in the dialog
        }
        if (titulos.titulos.empty()) {
            return;  // nothing open: nothing printed
        }
        // Tested after the cancel and empty checks, so both also cover the DOS route.
        if (destino_impressao == 2) {
            imprime_titulos_em_aberto_dos(titulos);
            return;
        }
        std::unique_ptr<report::Report> relatorio =
            receber::monta_relatorio_titulos_em_aberto(titulos, papel_relatorio_codigo == 1);
        report::Job job;
        // The job holds only a raw pointer; relatorio remains the owner and must live until
        // emite_relatorio returns.
        job.reports = {relatorio.get()};
        // Asks for the time when the report calls it, not when the job is built.
        job.clock = [] { return relogio(); };
        forms::emite_relatorio(std::move(job), destino, QStringLiteral("Títulos em Aberto"), this);
    }

    void imprime_titulos_em_aberto_dos(const receber::TitulosEmAberto& titulos) {
        // The text layout lives under the server directory. It is checked before any printing
        // starts, so a missing file gives a message with its full path and no output.
        const QString modelo =
            QDir(diretorio_servidor).filePath(QStringLiteral("docs/titulo_em_aberto_cliente.txt"));
        if (!QFileInfo::exists(modelo)) {
            mostra_mensagem(QStringLiteral("O sistema não conseguiu localizar o arquivo de impressão do documento\n") +
                            QStringLiteral("Arquivo.: ") + modelo);
            return;
        }
        // The helper supplies the output name and the lambda writes the list to it. The lambda
        // captures titulos and modelo by reference, so it must not be kept beyond this call.
        receber::imprime_lista_titulos_dos(
            this, [&](const QString& saida) { receber::imprime_titulos_em_aberto_dos(titulos, modelo, saida); });
    }

    QGroupBox* rgopcao_ = nullptr;
    // Non-owning pointers in the order of kOpcoes; the buttons belong to rgopcao_ through Qt's
    // parent link.
    std::vector<QRadioButton*> opcoes_;
};

}  // namespace opcao_impressao_receber

// Makes the window available by name to the rest of the program. The factory passes on only the
// parent widget, so the document to print has to be in the login state beforehand.
void registra_tela_contas_receber_opcao_impressao() {
    registerScreen(QStringLiteral("frmmov_contas_receber_opcao_impressao"), QStringLiteral("Opção de Impressão"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<opcao_impressao_receber::Tfrmmov_contas_receber_opcao_impressao>(pai);
                   });
}

}  // namespace zx
