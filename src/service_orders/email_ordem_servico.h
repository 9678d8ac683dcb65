#pragma once
// A workshop order sent to its customer by e-mail: the closing layout written by the report
// library as "Ordem_Servico_<numero>.pdf" into pasta_temporaria_servidor() (the library writes
// there too, so both ends name the same file), then handed to envia_email.

#include <chrono>

class QWidget;

namespace zx::ordem_servico {

enum class ResultadoEmailOrdemServico {
    Enviado,   // envia_email queued or handed it over (how it went out is that routine's)
    Desistiu,  // No to the question
    Recusado,  // a refusal was shown (also envia_email's, when it queued nothing), nothing sent
};

// The management window's "E-mail" for the selected row: its NUMERO alone, customer and name are
// read from the stored order. In order:
// - `numero` below 1 (empty grid): "Não Existem Ordens de Serviço a serem Enviadas. Verifique...";
// - an order not stored: "Nº da Ordem de Serviço não Informado ou Inexistente. Verifique...";
// - "Desejas Enviar a Ordem de Serviço por Email ?", No ends here;
// - a customer without e-mail: "E-mail do Cliente não Informado. Verifique...";
// - a temporary folder that is not there is named, nothing sent;
// - library option "2" (a missing library or routine is silent; the PDF that is then missing
//   is named by the attachment check and nothing is sent);
// - body with "<br />" and HTML when the company's USA_LAYOUT_ESPECIFICO_EMAIL_NF is "2",
//   plain otherwise, the company's signature by USA_ASS_EMAIL_PERSONALIZADA;
// - subject "Ordem de Serviço Nº " + number padded to 6 digits, kind "Ordem de Serviço".
// `pausa` is waited after the library wrote the file and before the mail is composed; tests
// pass zero.
ResultadoEmailOrdemServico envia_email_ordem_servico(
    QWidget* pai, int numero, std::chrono::milliseconds pausa = std::chrono::milliseconds(1000));

}  // namespace zx::ordem_servico
