"""The paragraphs of one writer's module: key -> paragraph, each key written once."""


class ParagraphSet(dict):
    def add(self, batch):
        """Adds a batch of paragraphs; a key already written is an error."""
        for key in batch:
            assert key not in self, "key written twice: " + key
        self.update(batch)
