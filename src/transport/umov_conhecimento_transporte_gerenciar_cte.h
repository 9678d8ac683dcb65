#pragma once
// "Gerenciamento dos Conhecimentos de Transporte Eletrônico": the company's CT-e of one status,
// sent, queried, cancelled and voided at the authority, their DACTE printed or opened as PDF,
// their XML viewed and mailed. The CT-e OS list does the same through these actions, declaring
// where it differs.

#include "transport/umov_conhecimento_transporte_gerenciar_cte_frame.h"

#include <QString>

namespace zx::fiscal::cte {
class TZxCTe;
}

namespace zx::transporte {

// The body of the CT-e mail: plain text, or HTML when the user mails through the system's own
// sender ("2"). Pieces as the company row and the CT-e hold them.
struct DadosEmailCTe {
    int numero = 0;
    int serie = 0;
    double total = 0;
    QString instituicao, endereco, numero_endereco, bairro, cep, cidade, estado, fone;
};
QString corpo_email_cte(const DadosEmailCTe& d, bool html);

// The name the stored XML of a CT-e is viewed under: the key's digits and "-cte.xml" (the
// number when it has no key), never a path from the stored text.
QString nome_visualizacao_xml_cte(const QString& identificacao, int numero);

// The status filters of the freight-bill lists, on F7 to F12 (F10 consumed), and the buttons
// they set, in the filters' order: Enviar, Imprimir, Visualizar, E-mail, Cancelar, Inutilizar,
// Consultar.
std::vector<FiltroGerenciamento> filtros_conhecimentos();
std::vector<const char*> botoes_conhecimentos();

// What a freight-bill list declares besides its list: its component, the party it names and
// the steps where it differs from the CT-e's.
struct DeclaracaoConhecimentos {
    DeclaracaoGerenciamento lista;
    fiscal::cte::TZxCTe& (*componente)();
    void (*configura_componente)();
    QString (*pasta)();             // the documents' folder, without a final separator
    const char* campo_parte;        // the person the list names (DESTINATARIO, TOMADOR)
    const char* campo_nome_parte;   // and its name column
    const char* campo_email_parte;  // its e-mail, read from CAD_PESSOA
    int modelo;                     // voiding: 57 or 67
    int filtro_autorizada;          // the filter a send run ends on
    // The print walk after a send opens each PDF instead of printing.
    bool visualiza_apos_envio;
    bool visualizar_xml;  // the "Visualizar XML" button
    // A party without address: asked whether to go on (CT-e), or told and the row skipped.
    bool pergunta_sem_email;
    bool copia_contabilidade;  // the accounting office copied when the company asks
    // The mail needs the program's temporary folder (told and nothing sent when it is missing).
    bool exige_pasta_temporaria;
};

// The CT-e family's management window: the list of the frame and the actions on the authority.
class TfrmGerenciamentoConhecimentos : public TfrmGerenciamentoDocumentos {
public:
    TfrmGerenciamentoConhecimentos(QWidget* pai, const DeclaracaoConhecimentos& declaracao);

private:
    struct Linha {
        int serie = 0;
        int numero = 0;
        int lote = 0;
        QString identificacao;
        QString status;
    };

    // The document as printed and mailed: read by key, with its party's address (number 0 when
    // it is gone).
    struct Impressao {
        int serie = 0;
        int numero = 0;
        double total = 0;
        QString identificacao, nome, email;
    };
    Impressao leImpressao(int serie_doc, int numero_doc);

    void FormShow();
    fiscal::cte::TZxCTe& componente() const { return conhecimentos_.componente(); }
    QString pasta() const { return conhecimentos_.pasta() + QLatin1Char('/'); }
    QString identificacao();
    std::vector<Linha> linhasDaLista();
    void carregaCte(const QString& ident);

    void btnenviarClick();
    bool enviaUm(const Linha& l, db::Transaction& reserva);
    QString motivoEnvio(const QString& erro);
    void btnconsultarClick();
    QString pedeMotivo(const QString& titulo, const QString& curto);
    void btncancelarClick();
    void btninutilizarClick();
    bool GeraDACTE(int serie_doc, int numero_doc, bool pdf, bool abrir);
    QString CaminhoArquivoPDF(const QString& ident) const;
    QString CaminhoArquivoXML(const QString& ident) const { return pasta() + ident; }
    void btnvisualizar_xmlClick();
    void btnenviar_emailClick();
    bool emailDaLinha();
    bool GeraDACTE(const Impressao& doc, bool pdf, bool abrir);
    bool EnviaEmailConhecimento(const Impressao& doc);

    const DeclaracaoConhecimentos& conhecimentos_;
};

void registra_tela_gerenciar_cte();

}  // namespace zx::transporte
